#pragma once
// Numbers and texts as the star map's SVG writes them.

#include <string>
#include <string_view>

namespace vexlor::svg {

// A number for an attribute or a style: at most five decimals, no trailing zeros.
std::string num(double value);

// Nine significant digits, for the chart's scale: far positions stay exact to the pixel.
std::string precise(double value);

// UTF-8 text made safe for element content and attribute values.
std::string escaped(std::string_view text);

// A text from one of the game's files (code page 437), ready for the document.
std::string file_text(std::string_view cp437);

}  // namespace vexlor::svg
