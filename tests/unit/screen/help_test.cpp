// The help pop-up: what it shows while it waits, and that it leaves no trace.

#include <gtest/gtest.h>

#include <string>

#include "screen/console.h"
#include "screen/help.h"
#include "screen/saved_area.h"
#include "support/screen_dump.h"
#include "support/key_snapshots.h"

namespace vexlor {
namespace {

// Every cell a different mix of character and attribute, so a cell put back from the
// wrong place shows.
void fill_with_pattern() {
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            // The character runs from 33 to 122, so it is neither a blank nor a control code, and
            // since 7 and 90 share no factor, no character repeats within an 80-column row. The
            // attribute stays below 128. Column 1 of row 1, for example, gets character 41 and
            // attribute 4.
            put_cell(col, row, static_cast<std::uint8_t>(33 + (col * 7 + row) % 90), static_cast<std::uint8_t>((col + row * 3) % 128));
        }
    }
}


class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        keys = &testing::use_snapshot_terminal();
        fill_with_pattern();
        // Any value other than 0x02 would do here: help() leaves 0x02 behind, and the tests could
        // not see that change if the attribute already had that value.
        textattr(0x1E);
        gotoxy(3, 4);
        // Taken last, so that it holds the pattern, the attribute and the cursor exactly as help()
        // finds them.
        before = screen_state();
    }
    testing::SnapshotTerminal* keys = nullptr;
    ScreenState before;
};

TEST_F(HelpTest, ShowsTheKeyListInARedMixedBoxWhileItWaits) {
    // The key must be queued before the call, because help() returns only once a key has closed
    // the box.
    keys->plain('q');
    help(24, 7, 54, 19);
    // An assertion rather than an expectation, since the next line reads element 0 and must not do
    // so on an empty vector.
    ASSERT_EQ(keys->snapshots.size(), 1u);
    const ScreenState& s = keys->snapshots[0].screen;
    // Each screen row takes two lines of the picture: its characters, then the attribute of each
    // cell as two hex digits. 40 is black on red. Both corners count, so the box is 31 columns by
    // 13 rows.
    EXPECT_EQ(testing::screen_picture(s, 24, 7, 54, 19), R"(
╒ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ╕ |
40404040404040404040404040404040404040404040404040404040404040|
│ ↓   c y c l e   d o w n                                   │ |
40404040404040404040404040404040404040404040404040404040404040|
│ ↑   c y c l e   u p                                       │ |
40404040404040404040404040404040404040404040404040404040404040|
│ P A G E U P   p r e v i o u s   2 0                       │ |
40404040404040404040404040404040404040404040404040404040404040|
│ P A G E D O W N   n e x t   2 0                           │ |
40404040404040404040404040404040404040404040404040404040404040|
│ E N T E R   f o r   a d d i t i o n a l   i n f o         │ |
40404040404040404040404040404040404040404040404040404040404040|
│ N   t o   a d d / c h a n g e   n o t e s                 │ |
40404040404040404040404040404040404040404040404040404040404040|
│ P   c o p y   t o   p r i n t e r                         │ |
40404040404040404040404040404040404040404040404040404040404040|
│ W   t o   w r i t e   t o   d i s k                       │ |
40404040404040404040404040404040404040404040404040404040404040|
│ S   f o r   s u m m a r y   o f   s h i p s               │ |
40404040404040404040404040404040404040404040404040404040404040|
│ D E L E T E   t o   k i l l   e n t r y                   │ |
40404040404040404040404040404040404040404040404040404040404040|
│ E S C A P E   q u i t   p r o g r a m                     │ |
40404040404040404040404040404040404040404040404040404040404040|
╘ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ╛ |
40404040404040404040404040404040404040404040404040404040404040|
)");
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const bool in_box = col >= 24 && col <= 54 && row >= 7 && row <= 19;
            if (in_box) continue;
            ASSERT_EQ(s.char_at(col, row), before.char_at(col, row)) << col << "," << row;
            ASSERT_EQ(s.attr_at(col, row), before.attr_at(col, row)) << col << "," << row;
        }
    }
}

TEST_F(HelpTest, AnyKeyPutsEveryCellBackAndLeavesAttributeTwo) {
    for (const bool extended : {false, true}) {
        // The same number means different keys in the two kinds: 80 is the letter P when plain and
        // the Down arrow when extended, 83 is S or Delete.
        for (std::uint8_t code : {std::uint8_t{27}, std::uint8_t{80}, std::uint8_t{83}, std::uint8_t{59}}) {
            extended ? keys->extended(code) : keys->plain(code);
            // Queued behind the closing key as a marker: if help() left part of an extended key
            // unread, getch() below would return that instead of x.
            keys->plain('x');
            help(24, 7, 54, 19);
            EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(before)) << code << (extended ? " extended" : " plain");
            EXPECT_EQ(screen_state().attribute, 0x02);
            // The key that closed it is gone, both codes of it: the next read is the next key.
            EXPECT_EQ(getch(), 'x') << code << (extended ? " extended" : " plain");
            // Undoes the 0x02 that help() left, so that the next pass again starts from a
            // different attribute.
            textattr(0x1E);
        }
    }
}

TEST(SavedAreaTest, PutsTheRectangleBackAndNothingElse) {
    use_headless_terminal();
    fill_with_pattern();
    const ScreenState start = screen_state();
    {
        // The inner block matters: the rectangle is put back when this object is destroyed at the
        // closing brace, after the whole screen has been overwritten.
        const SavedArea saved(10, 5, 20, 8);
        for (int row = 1; row <= 25; ++row) {
            // Inside the rectangle the pattern's attributes run from 25 to 44, never 0x4F (79), so
            // a cell that was not put back always fails the check below.
            for (int col = 1; col <= 80; ++col) put_cell(col, row, '#', 0x4F);
        }
    }
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const bool inside = col >= 10 && col <= 20 && row >= 5 && row <= 8;
            ASSERT_EQ(cell_char(col, row), inside ? start.char_at(col, row) : '#') << col << "," << row;
            ASSERT_EQ(cell_attr(col, row), inside ? start.attr_at(col, row) : 0x4F) << col << "," << row;
        }
    }
}

}  // namespace
}  // namespace vexlor
