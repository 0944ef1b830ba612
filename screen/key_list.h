#pragma once
// The key-list pop-up: every key of the browser with what it does, in the help
// pop-up's red box.

#include <string>
#include <vector>

namespace vexlor {

// One line of a key list: the key's name ("F3", "G g") and what it does.
struct KeyHelp {
    std::string keys;
    std::string description;
};

// Shows `lines` in a red box in the middle of the screen until any key (both codes of an
// extended key), then puts back the cells and the cursor; leaves attribute 2 set, as the
// help pop-up.
void show_key_list(const std::vector<KeyHelp>& lines);

}  // namespace vexlor
