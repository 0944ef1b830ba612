#pragma once
// The help pop-up: the browser's keys in a red box.

namespace vexlor {

// Shows the key list in the box (left, top)-(right, bottom) until a key is pressed,
// then puts back what the box covered. Leaves after_popup_colour set.
void help(int left, int top, int right, int bottom);

}  // namespace vexlor
