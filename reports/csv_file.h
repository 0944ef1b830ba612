#pragma once
// The book as a CSV file for spreadsheets (vexlor.csv, beside the list that W writes).
// The columns are documented in docs/csv-format.md.

#include <string>

#include "book/ship_entry.h"

namespace vexlor {

class Book;

constexpr const char* csv_file_name = "vexlor.csv";

// Whether the CSV file has a row for the entry: any number set, or a name or a note.
bool holds_anything(const ship_entry& entry);

// The whole file: a header row, then one row per slot that holds anything, in slot
// order; UTF-8, RFC 4180 quoting, CR LF line ends.
std::string csv_text(const Book& book);

}  // namespace vexlor
