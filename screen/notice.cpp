#include "screen/notice.h"

#include "screen/console.h"
#include "screen/saved_area.h"
#include "screen/window.h"

namespace vexlor {
namespace {

constexpr int top = 11;
constexpr int bottom = 13;
constexpr std::size_t widest = screen_cols - 6;  // a blank and the frame on each side

// A text too long for the box keeps its end (the file name of a path), marked "...".
std::string fitted(const std::string& text) {
    if (text.size() <= widest) return text;
    return "..." + text.substr(text.size() - (widest - 3));
}

}  // namespace

void show_notice(const std::string& text, int attribute) {
    const std::string shown = fitted(text);
    const int width = static_cast<int>(shown.size()) + 4;
    const int left = (screen_cols - width) / 2 + 1;
    const int right = left + width - 1;

    const SavedCursor cursor;
    const SavedArea covered(left, top, right, bottom);

    mywindow(left, top, right, bottom, single_box, attribute);
    textattr(attribute);
    gotoxy(left + 2, top + 1);
    cprintf("%s", shown.c_str());
    wait_for_key();
}

}  // namespace vexlor
