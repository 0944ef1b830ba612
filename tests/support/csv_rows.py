#!/usr/bin/env python3
# Reads a CSV file with Python's csv module, as a spreadsheet user's script would, and
# prints its rows for a test to compare: fields separated by byte 0x1F, rows ended by a
# line feed. Ends with status 1 and the reader's complaint when the file is not clean CSV.
import csv
import sys

try:
    with open(sys.argv[1], newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
except (csv.Error, UnicodeDecodeError) as error:
    print(error, file=sys.stderr)
    sys.exit(1)
for row in rows:
    sys.stdout.write("\x1f".join(row) + "\n")
