#pragma once
// Readable pictures of the console's cells for screen tests.

#include <string>

namespace vexlor::testing {

// Rows top..bottom as text, one line each; code page 437 box and arrow codes are shown
// as their Unicode glyphs (UTF-8), spaces as spaces.
std::string screen_text(int top = 1, int bottom = 25);
// One row's characters from column left to right.
std::string row_text(int row, int left = 1, int right = 80);
// The attribute bytes of row `row`, columns left..right, as two hex digits each,
// separated by spaces.
std::string row_attrs(int row, int left, int right);

}  // namespace vexlor::testing
