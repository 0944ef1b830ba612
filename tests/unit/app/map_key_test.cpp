// M from the browser: the map over the page, and the page given back by Escape as it was,
// every cell, the bar, the notes row and the row below.

#include <gtest/gtest.h>

#include <cstring>

#include "app/key_loop.h"
#include "book/book.h"
#include "support/key_snapshots.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

// All six keys are queued before browse runs, and the screens it leaves in the terminal's
// snapshots are compared afterwards: the page just before M against the page once the map has
// closed.
TEST(MapFromTheBrowser, EscapeGivesThePageBackExactly) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    for (int k = 0; k < 30; ++k) {
        ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        e.id = static_cast<std::int16_t>(k + 1), e.owner = 4, e.heading = 90, e.seen = 1, e.hull = 1;
        // Each ship gets its own spot, from (1000, 1500) for the first to (2160, 775) for the
        // thirtieth.
        e.x = static_cast<std::int16_t>(1000 + 40 * k), e.y = static_cast<std::int16_t>(1500 - 25 * k);
        std::strcpy(e.name, "Ship");
        std::strcpy(e.notes, "a note");
    }
    terminal.extended(scan::down);
    terminal.plain('M');
    terminal.extended(scan::right);
    terminal.plain('+');
    // The first Escape closes the map, the second leaves the browser so that browse returns.
    terminal.plain(key::escape);
    terminal.plain(key::escape);
    browse(book);
    // One snapshot per key, showing the screen that key met: [1] is what M met, [2] what Right
    // met, [5] what the last Escape met. A different count would shift these indices or overrun
    // them, so the test stops here.
    ASSERT_EQ(terminal.snapshots.size(), 6u);
    const testing::Snapshot& before = terminal.snapshots[1];
    const testing::Snapshot& map = terminal.snapshots[2];
    const testing::Snapshot& after = terminal.snapshots[5];
    ASSERT_TRUE(map.screen.backdrop);
    EXPECT_NE(testing::shown_picture(map.screen, 1, 1, 80, 25), testing::shown_picture(before.screen, 1, 1, 80, 25));
    EXPECT_FALSE(after.screen.backdrop);
    EXPECT_EQ(testing::screen_picture(after.screen), testing::screen_picture(before.screen));
    EXPECT_EQ(after.screen.status_line, before.screen.status_line);
    EXPECT_EQ(after.screen.cursor_col, before.screen.cursor_col);
    EXPECT_EQ(after.screen.cursor_row, before.screen.cursor_row);
    EXPECT_EQ(after.screen.cursor_type, before.screen.cursor_type);
    EXPECT_EQ(book.cur_line, 2);
}

}  // namespace
}  // namespace vexlor
