#!/usr/bin/env python3
"""Turns a terminal screen captured with its colours (tmux capture-pane -e -p) into an
SVG picture: one cell a character, the 16 terminal colours (ANSI order) as a VGA shows
them.

    terminal_svg.py COLS ROWS < capture > picture.svg
"""
import re
import sys
from xml.sax.saxutils import escape

CELL_W, CELL_H, FONT = 10, 20, 16
# ANSI colour numbers: black, red, green, yellow, blue, magenta, cyan, white, then bright.
VGA = ["#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
       "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff"]
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def apply(params, fg, bg, bold):
    codes = [int(p) if p else 0 for p in params.split(";")] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            fg, bg, bold = 7, 0, False
        elif c == 1:
            bold = True
        elif c == 22:
            bold = False
        elif 30 <= c <= 37:
            fg = c - 30
        elif 90 <= c <= 97:
            fg = c - 90 + 8
        elif 40 <= c <= 47:
            bg = c - 40
        elif 100 <= c <= 107:
            bg = c - 100 + 8
        elif c == 39:
            fg = 7
        elif c == 49:
            bg = 0
        elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            if codes[i + 2] < 16:
                if c == 38:
                    fg = codes[i + 2]
                else:
                    bg = codes[i + 2]
            i += 2
        i += 1
    return fg, bg, bold


def cells_of(lines, cols, rows):
    screen = []
    fg, bg, bold = 7, 0, False
    for line in lines[:rows]:
        row, at = [], 0
        for m in SGR.finditer(line):
            for ch in line[at:m.start()]:
                row.append((ch, fg + 8 if bold and fg < 8 else fg, bg))
            fg, bg, bold = apply(m.group(1), fg, bg, bold)
            at = m.end()
        for ch in line[at:]:
            row.append((ch, fg + 8 if bold and fg < 8 else fg, bg))
        row += [(" ", 7, 0)] * (cols - len(row))
        screen.append(row[:cols])
    screen += [[(" ", 7, 0)] * cols for _ in range(rows - len(screen))]
    return screen


def main():
    cols, rows = int(sys.argv[1]), int(sys.argv[2])
    screen = cells_of(sys.stdin.read().split("\n"), cols, rows)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (cols * CELL_W, rows * CELL_H),
           '<rect width="100%" height="100%" fill="#000000"/>',
           '<g font-family="DejaVu Sans Mono, DejaVu Sans, monospace" font-size="%d">' % FONT]
    for r, row in enumerate(screen):
        for c, (ch, fg, bg) in enumerate(row):
            x, y = c * CELL_W, r * CELL_H
            if bg:
                out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x, y, CELL_W, CELL_H, VGA[bg]))
            if ch != " ":
                out.append('<text x="%d" y="%d" fill="%s">%s</text>' % (x, y + FONT, VGA[fg], escape(ch)))
    out += ["</g>", "</svg>"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
