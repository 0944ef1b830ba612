#include "screen/notice.h"

#include "screen/console.h"
#include "screen/line_box.h"

namespace vexlor {
namespace {

constexpr std::size_t widest = screen_cols - 6;  // a blank and the frame on each side

// A text too long for the box keeps its end (the file name of a path), marked "...".
std::string fitted(const std::string& text) {
    if (text.size() <= widest) return text;
    return "..." + text.substr(text.size() - (widest - 3));
}

}  // namespace

void show_notice(const std::string& text, int attribute) {
    const std::string shown = fitted(text);
    const LineBox box(static_cast<int>(shown.size()) + 4, attribute);
    cprintf("%s", shown.c_str());
    wait_for_key();
}

}  // namespace vexlor
