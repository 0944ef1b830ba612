// Scrolling a list: the bar's moves with the view that follows it, and the moves of a
// list without a bar.

#include <gtest/gtest.h>

#include <vector>

#include "screen/scroll.h"

namespace vexlor {
namespace {

using M = ScrollMove;

// Rows count from 0: top is the first row shown and bar the selected one, both as indexes into the
// list.
struct BarCase {
    const char* name;
    int count, shown, top, bar;
    std::vector<ScrollMove> moves;
    int top_after, bar_after;
};

TEST(ScrollViewTest, ThePageMovesWithTheBarAndTheBarStaysInside) {
    // The view's last possible top is count - shown, or 0 for a list that fits. With 50 rows and
    // 21 shown that is 29: PgDn from top 21, bar 21 takes the bar to 42, but the top stops at 29.
    // Another PgDn would put the bar at 63, so it is held to the last row, 49.
    const BarCase cases[] = {
        {"the first PgDn scrolls a whole page", 100, 21, 0, 0, {M::page_down}, 21, 21},
        {"and so does the next", 100, 21, 0, 0, {M::page_down, M::page_down}, 42, 42},
        {"PgDn keeps the bar's place on the screen", 100, 21, 0, 5, {M::page_down}, 21, 26},
        {"PgDn near the end stops the view at the last page", 50, 21, 21, 21, {M::page_down}, 29, 42},
        {"PgDn on the last page goes to the last row", 50, 21, 29, 42, {M::page_down}, 29, 49},
        {"PgUp back", 100, 21, 42, 42, {M::page_up}, 21, 21},
        {"PgUp at the top goes to the first row", 100, 21, 0, 7, {M::page_up}, 0, 0},
        {"Down scrolls a line past the last row shown", 100, 21, 0, 20, {M::line_down}, 1, 21},
        {"Down inside the screen does not scroll", 100, 21, 0, 3, {M::line_down}, 0, 4},
        {"Up scrolls a line above the first row shown", 100, 21, 10, 10, {M::line_up}, 9, 9},
        {"Up on the first row stays", 100, 21, 0, 0, {M::line_up}, 0, 0},
        {"End and Home", 100, 21, 0, 0, {M::last, M::first}, 0, 0},
        {"End", 100, 21, 0, 0, {M::last}, 79, 99},
        {"a short list never scrolls", 5, 21, 0, 0, {M::page_down, M::line_down}, 0, 4},
        {"an empty list", 0, 21, 0, 0, {M::page_down, M::last, M::line_down, M::page_up}, 0, 0},
    };
    for (const BarCase& c : cases) {
        ScrollView view{c.count, c.shown, c.top, c.bar};
        for (ScrollMove m : c.moves) view.move(m);
        EXPECT_EQ(view.top, c.top_after) << c.name;
        EXPECT_EQ(view.bar, c.bar_after) << c.name;
    }
}

TEST(ScrollViewTest, PutBarScrollsOnlyAsFarAsNeeded) {
    ScrollView view{100, 21};
    // Row 30 becomes the last one shown: 30 - 21 + 1 = 10.
    view.put_bar(30);
    EXPECT_EQ(view.top, 10);
    // Rows 10 to 30 are in view, so moving the bar to 15 leaves the top alone.
    view.put_bar(15);
    EXPECT_EQ(view.top, 10);
    view.put_bar(500);
    EXPECT_EQ(view.bar, 99);
    // A row before the list is held to 0, and the view has to follow the bar back up.
    view.put_bar(-1);
    EXPECT_EQ(view.bar, 0);
    EXPECT_EQ(view.top, 0);
}

struct TopCase {
    ScrollMove move;
    int count, top, top_after;
};

// A list of `count` rows shown 17 at a time, without a bar.
TEST(ScrolledTopTest, ALineOrAPageOrAnEndHeldToTheList) {
    // With 17 rows shown, a list of 30 has its last top at 13, so a page down from 0 stops there
    // instead of at 17, while a list of 60 does reach 17. A page up from 13 would give -4 and is
    // held to 0. Ten rows fit whole, so their top stays 0.
    const TopCase cases[] = {
        {M::line_down, 30, 0, 1},  {M::line_down, 30, 13, 13}, {M::line_up, 30, 0, 0},    {M::line_up, 30, 5, 4},
        {M::page_down, 30, 0, 13}, {M::page_down, 60, 0, 17},  {M::page_up, 60, 20, 3},   {M::page_up, 30, 13, 0},
        {M::first, 30, 9, 0},      {M::last, 30, 0, 13},       {M::page_down, 10, 0, 0},  {M::last, 10, 0, 0},
    };
    for (const TopCase& c : cases) {
        EXPECT_EQ(scrolled_top(c.top, c.move, c.count, 17), c.top_after)
            << static_cast<int>(c.move) << " from " << c.top << " of " << c.count;
    }
}

TEST(ScrollMoveTest, OnlyTheSixExtendedKeysMove) {
    EXPECT_EQ(scroll_move_of({KeyEvent::Kind::extended, scan::page_down}), M::page_down);
    EXPECT_EQ(scroll_move_of({KeyEvent::Kind::extended, scan::home}), M::first);
    EXPECT_FALSE(scroll_move_of({KeyEvent::Kind::extended, scan::f1}));
    // The code alone does not decide: the number of the Up key arriving as a plain key is a typed
    // character, so it must not scroll.
    EXPECT_FALSE(scroll_move_of({KeyEvent::Kind::plain, scan::up}));
}

}  // namespace
}  // namespace vexlor
