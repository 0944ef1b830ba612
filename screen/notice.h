#pragma once
// A one-line message in a small box, shown until the next key (the reports' outcome
// in panel_colour, a failure in warning_colour).

#include <string>

#include "screen/palette.h"

namespace vexlor {

// Shows `text` (cut to fit, keeping its end) in a box across the middle of the screen,
// waits for one key (both codes of an extended key), then puts back the cells, the
// cursor position and the current attribute exactly as they were.
void show_notice(const std::string& text, int attribute);

}  // namespace vexlor
