#pragma once
// Box windows: a framed rectangle with a blank inside, all in one attribute, written
// straight into the cell memory. The caller saves and restores what it covers.

#include <cstdint>

namespace vexlor {

enum boxtype : std::int16_t { single_box = 0, double_box = 1, mixed_box = 2, blank_box = 3 };
using box_type = boxtype;

// Draws the box from (left, top) to (right, bottom), edges included, in `style` with the
// low byte of `attribute`. Leaves the cursor and the current attribute alone. Cells that
// would lie off the screen are not written; a style outside the four draws a blank box.
void mywindow(int left, int top, int right, int bottom, boxtype style, int attribute);

}  // namespace vexlor
