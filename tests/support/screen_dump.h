#pragma once
// Readable pictures of the console's cells for screen tests.

#include <string>

#include "screen/console.h"

namespace vexlor::testing {

// A picture of the cells left..right of rows top..bottom, to compare with a raw string
// literal: for every row a line of its characters (code page 437 shown as UTF-8 glyphs),
// each followed by a blank, and under it a line of their attribute bytes, two hex digits
// each, so that every character stands over its attribute's background digit. Every
// line ends in '|', which keeps blanks at the end in sight, and a line feed; the
// picture starts with a line feed, as a literal written R"( and a new line does.
std::string screen_picture(const ScreenState& screen, int left = 1, int top = 1, int right = screen_cols,
                           int bottom = screen_rows);
// The same picture of what the terminal shows (the cells, and the backdrop where they see
// through or beyond them), over any part of a terminal of any size: Braille patterns
// as their Unicode glyphs.
std::string shown_picture(const ScreenState& screen, int left, int top, int right, int bottom);
// The same of the console's cells as they are now.
std::string screen_picture(int left, int top, int right, int bottom);

// Rows top..bottom as text, one line each; code page 437 box and arrow codes are shown
// as their Unicode glyphs (UTF-8), spaces as spaces.
std::string screen_text(int top = 1, int bottom = 25);
// One row's characters from column left to right.
std::string row_text(int row, int left = 1, int right = 80);
// The attribute bytes of row `row`, columns left..right, as two hex digits each,
// separated by spaces.
std::string row_attrs(int row, int left, int right);

}  // namespace vexlor::testing
