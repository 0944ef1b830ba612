// The first frame of the browser on the demo game, turn 1, as the player sees it: the
// frame, the column heads, the lines of page 1, the bar on line 1 and the notes row, on
// a 16-colour terminal and on one with 8 colours, where bright colours come through bold.

#include <gtest/gtest.h>

#include "screen_check.h"
#include "support/case_name.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

struct TermCase {
    const char* name;
    const char* term;
    bool bright_through_bold;  // white (0x0F) drawn as bold light grey
};

const TermCase colour_terminals[] = {
    {"Xterm256", "xterm-256color", false},
    {"Xterm8", "xterm", true},
};

class FirstFrame : public testing::TestWithParam<TermCase> {};

TEST_P(FirstFrame, ShowsTheFramedPageOneWithTheBarOnLineOne) {
    const DemoGame game;
    DemoSession t(game, demo_session(game.host(), GetParam().term));
    ASSERT_TRUE(t.opened()) << t.dump();

    // The frame, light grey.
    EXPECT_EQ(t.text(4, 1, 1) + t.text(5, 1, 1) + t.text(10, 1, 1) + t.text(78, 1, 1), "╒═╤╕") << t.dump();
    EXPECT_EQ(t.text(4, 3, 1) + t.text(23, 3, 1) + t.text(78, 3, 1), "╞╪╡") << t.dump();
    EXPECT_EQ(t.text(4, 24, 1) + t.text(55, 24, 1) + t.text(78, 24, 1), "╘╧╛") << t.dump();
    for (int col : {4, 10, 23, 55, 78}) {
        EXPECT_EQ(t.text(col, 2, 1), "│") << "column " << col;
        EXPECT_EQ(t.text(col, 23, 1), "│") << "column " << col;
        EXPECT_EQ(t.cell(col, 23).attr(), 0x07) << "column " << col;
    }
    EXPECT_EQ(shared_attr(t, 4, 1, 75), 0x07) << t.screen().dump_attrs(1, 1, 80, 1);

    // The column heads, yellow.
    EXPECT_EQ(t.text(6, 2, 4), "ID #");
    EXPECT_EQ(t.text(13, 2, 4), "Race");
    EXPECT_EQ(t.text(26, 2, 9), "Ship Type");
    EXPECT_EQ(t.text(58, 2, 9), "Ship Name");
    for (int col : {6, 13, 26, 58}) EXPECT_EQ(shared_attr(t, col, 2, 4), 0x0E) << t.screen().dump_attrs(1, 2, 80, 1);

    // Line 5: ship 5, one of race 5's own ships, seen this turn: white.
    const int seen_row = row_of_line(5);
    EXPECT_EQ(t.text(5, seen_row, 1), "5");
    EXPECT_EQ(t.text(11, seen_row, 9), "Privateer");
    EXPECT_EQ(t.text(24, seen_row, 19), "Comet Class Carrier");
    EXPECT_EQ(t.text(name_col, seen_row, 12), "Vexlor Pride");
    EXPECT_EQ(shared_attr(t, name_col, seen_row, 12), 0x0F) << t.screen().dump_attrs(1, seen_row, 80, 1);
    EXPECT_EQ(t.cell(name_col, seen_row).bold, GetParam().bright_through_bold);

    // Line 9: ship 9 is only in the position file: its number alone, green.
    const int stale_row = row_of_line(9);
    EXPECT_EQ(t.text(5, stale_row, 5), "9    ");
    EXPECT_EQ(t.cell(5, stale_row).attr(), 0x02);
    EXPECT_EQ(t.text(11, stale_row, 12), std::string(12, ' '));
    // Line 20: an empty slot, green too.
    EXPECT_EQ(t.text(5, row_of_line(20), 2), "20");
    EXPECT_EQ(t.cell(5, row_of_line(20)).attr(), 0x02);

    // The bar on line 1 (ship 1, an empty slot): cyan on blue from column 5 to 77, the
    // frame's sides untouched.
    EXPECT_EQ(t.text(5, row_of_line(1), 1), "1");
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(1), bar_width), 0x13) << t.screen().dump_attrs(1, 4, 80, 2);
    EXPECT_EQ(t.cell(4, row_of_line(1)).attr(), 0x07);
    EXPECT_EQ(t.cell(78, row_of_line(1)).attr(), 0x07);
    EXPECT_EQ(t.cell(5, row_of_line(2)).attr(), 0x02);

    // The notes row: its label light cyan, no note for ship 1.
    EXPECT_EQ(t.text(4, notes_row, 11), "Ship Notes:");
    EXPECT_EQ(shared_attr(t, 4, notes_row, 11), 0x0B) << t.screen().dump_attrs(1, 25, 80, 1);
    EXPECT_EQ(t.text(notes_col, notes_row, 59), std::string(59, ' '));

    EXPECT_FALSE(t.cursor().visible);
    quit_with_escape(t);
}

INSTANTIATE_TEST_SUITE_P(Vexlor, FirstFrame, testing::ValuesIn(colour_terminals),
                         vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
