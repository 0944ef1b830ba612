/*
 * Works out a list's new first row straight from a key, keeping no state between calls.
 */
#include "screen/scroll_keys.h"

#include <algorithm>

namespace vexlor {

int scrolled_top(const KeyEvent& key, int top, int count, int shown) {
    const int last_top = std::max(0, count - shown);
    // Only a list that fits gives -1 for Up; at the top of a longer one it returns 0.
    if (last_top == 0 || key.kind != KeyEvent::Kind::extended) return -1;
    switch (key.code) {
        case scan::up: return std::max(0, top - 1);
        case scan::down: return std::min(last_top, top + 1);
        case scan::page_up: return std::max(0, top - shown);
        case scan::page_down: return std::min(last_top, top + shown);
        case scan::home: return 0;
        case scan::end: return last_top;
        default: return -1;
    }
}

}  // namespace vexlor
