#pragma once
// One line of a key list: plain data that the key tables, the key-list pop-up, the hint
// row and the command line's help share.

#include <string>

namespace vexlor {

// The key's name ("F3", "G g") and what it does.
struct KeyHelp {
    std::string keys;
    std::string description;
};

}  // namespace vexlor
