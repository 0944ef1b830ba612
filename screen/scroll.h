#pragma once
// Scrolling a list longer than its window: one set of moves for every list that scrolls,
// the known-ships list with its bar and the track window without one.

#include <optional>

#include "screen/terminal.h"

namespace vexlor {

enum class ScrollMove { line_up, line_down, page_up, page_down, first, last };

// The move an extended key asks for (Up, Down, PgUp, PgDn, Home, End); none for any
// other key.
std::optional<ScrollMove> scroll_move_of(const KeyEvent& key);

// The first row shown of a list of `count` rows, `shown` at a time, after `move` from
// `top`: a line or a page on or back, or an end; always within 0 and count - shown.
int scrolled_top(int top, ScrollMove move, int count, int shown);

// A list of `count` rows that shows `shown` of them from row `top`, with a bar on row
// `bar` (all 0-based).
struct ScrollView {
    int count = 0, shown = 1, top = 0, bar = 0;

    // Moves the bar a line, a page or to an end, held inside the list. A page move
    // scrolls the view by the same page, so the bar keeps its place on the screen where
    // the list allows it; a line move scrolls only as far as the bar needs.
    void move(ScrollMove m);
    // Puts the bar on `row` (held inside the list) and scrolls only as far as needed to
    // show it.
    void put_bar(int row);
};

}  // namespace vexlor
