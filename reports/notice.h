#pragma once
// A one-line message in a small box, shown until the next key.

#include <string>

namespace vexlor {

constexpr int notice_attribute = 0x1B;  // light cyan on blue: a report's outcome
constexpr int warning_attribute = 0x40;  // black on red: something went wrong

// Shows `text` (cut to fit, keeping its end) in a box across the middle of the screen,
// waits for one key (both codes of an extended key), then puts back the cells, the
// cursor position and the current attribute exactly as they were.
void show_notice(const std::string& text, int attribute);

}  // namespace vexlor
