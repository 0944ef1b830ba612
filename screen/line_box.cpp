/*
 * Centres a three-row box: on 80 columns, a width of 40 spans columns 21 to 60.
 */
#include "screen/line_box.h"

#include "screen/console.h"
#include "screen/window.h"

namespace vexlor {
namespace {

constexpr int top = 11;
constexpr int bottom = 13;

}  // namespace

LineBox::LineBox(int width, int attribute)
    : left_((screen_cols - width) / 2 + 1), covered_(left_, top, left_ + width - 1, bottom) {
    // The members are built by now, so the cells are saved before this overwrites them.
    mywindow(left_, top, left_ + width - 1, bottom, single_box, attribute);
    textattr(attribute);
    gotoxy(left_ + 2, top + 1);
}

}  // namespace vexlor
