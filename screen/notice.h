#pragma once
// A one-line message in a small box, shown until the next key (the reports' outcome
// in panel_colour, a failure in warning_colour).

#include <string>

#include "screen/console.h"
#include "screen/palette.h"

namespace vexlor {

// The widest text a notice shows whole: the screen less a blank and the frame on each
// side.
constexpr std::size_t notice_text_width = screen_cols - 6;

// `path` (in screen code) cut to at most `width` cells by leaving out its start, marked
// "...", so that the end of the path, which tells most, stays.
std::string path_cut_to(const std::string& path, std::size_t width);

// Shows `text` (cut to fit, keeping its end) in a box across the middle of the screen,
// waits for one key (both codes of an extended key), then puts back the cells, the
// cursor position and the current attribute exactly as they were.
void show_notice(const std::string& text, int attribute);

}  // namespace vexlor
