/*
 * Turns keys into moves, and moves into a new first row. Page and end moves shift the bar and top
 * separately, then put_bar settles both. Line moves need put_bar alone.
 */
#include "screen/scroll.h"

#include <algorithm>

namespace vexlor {
namespace {

int last_top(int count, int shown) { return std::max(0, count - shown); }

}  // namespace

std::optional<ScrollMove> scroll_move_of(const KeyEvent& key) {
    if (key.kind != KeyEvent::Kind::extended) return std::nullopt;
    switch (key.code) {
    case scan::up: return ScrollMove::line_up;
    case scan::down: return ScrollMove::line_down;
    case scan::page_up: return ScrollMove::page_up;
    case scan::page_down: return ScrollMove::page_down;
    case scan::home: return ScrollMove::first;
    case scan::end: return ScrollMove::last;
    default: return std::nullopt;
    }
}

int scrolled_top(int top, ScrollMove move, int count, int shown) {
    const int last = last_top(count, shown);
    switch (move) {
    case ScrollMove::line_up: top -= 1; break;
    case ScrollMove::line_down: top += 1; break;
    case ScrollMove::page_up: top -= shown; break;
    case ScrollMove::page_down: top += shown; break;
    case ScrollMove::first: top = 0; break;
    case ScrollMove::last: top = last; break;
    }
    return std::clamp(top, 0, last);
}

void ScrollView::move(ScrollMove m) {
    switch (m) {
    case ScrollMove::line_up: return put_bar(bar - 1);
    case ScrollMove::line_down: return put_bar(bar + 1);
    case ScrollMove::page_up: bar -= shown; break;
    case ScrollMove::page_down: bar += shown; break;
    case ScrollMove::first: bar = 0; break;
    // One past the last row; put_bar below brings it back to count - 1.
    case ScrollMove::last: bar = count; break;
    }
    // With 30 rows, 10 shown, top 5 and bar 8, a page down gives top 15 and bar 18.
    top = scrolled_top(top, m, count, shown);
    put_bar(bar);
}

void ScrollView::put_bar(int row) {
    bar = std::clamp(row, 0, std::max(0, count - 1));
    // Keeps the bar in view: with shown 10 and bar 12, a top of 0 becomes 3. Below 1, shown would
    // cross the bounds.
    top = std::clamp(top, bar - shown + 1, bar);
}

}  // namespace vexlor
