#pragma once
// The key-list pop-up: every key of the browser with what it does, in the help
// pop-up's red box.

#include <vector>

#include "screen/key_help.h"

namespace vexlor {

// Shows `lines` in a red box in the middle of the screen until any key (both codes of an
// extended key), then puts back the cells and the cursor; leaves attribute 2 set, as the
// help pop-up. A list taller than the screen fills rows 2 to 25 and scrolls: PgUp and
// PgDn move it, the frame says where more lines lie, any other key closes it.
void show_key_list(const std::vector<KeyHelp>& lines);

}  // namespace vexlor
