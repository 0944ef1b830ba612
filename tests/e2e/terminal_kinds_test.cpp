// The browser on terminals other than an 80 x 25 colour xterm: a larger window, where the
// screen stands at the top left and nothing is drawn beyond it, and terminals without
// colours, where the bar and the note input field still stand out in reverse video.

#include <gtest/gtest.h>

#include <cctype>

#include "screen_check.h"
#include "support/case_name.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

// Every cell outside the top-left 80 x 25 is blank on the terminal's own background.
std::string drawn_outside_the_screen(const Terminal& t) {
    std::string out;
    for (int row = 1; row <= t.screen().rows(); ++row)
        for (int col = 1; col <= t.screen().cols(); ++col) {
            if (col <= 80 && row <= 26) continue;  // the screen and the hint row below it
            const Cell c = t.cell(col, row);
            if (c.ch != U' ' || c.bg != 0 || c.reverse)
                out += "(" + std::to_string(col) + ", " + std::to_string(row) + ") '" + utf8(c.ch) + "'\n";
        }
    return out;
}

TEST(LargeTerminal, ShowsTheScreenAtTheTopLeftTheHintRowBelowItAndNothingBeyond) {
    TempDir dir;
    ASSERT_TRUE(write_demo_game(dir.path()));
    Launch launch = demo_session(dir.path());
    launch.cols = 100;
    launch.rows = 30;
    Terminal t(launch);
    ASSERT_TRUE(t.settle()) << t.dump();

    EXPECT_EQ(t.text(4, 1, 1) + t.text(78, 1, 1) + t.text(4, 24, 1) + t.text(78, 24, 1), "╒╕╘╛") << t.dump();
    EXPECT_EQ(t.text(4, notes_row, 11), "Ship Notes:");
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(1), bar_width), 0x13) << t.dump();
    EXPECT_EQ(drawn_outside_the_screen(t), "") << t.dump();
    // What the start's turn changed, until the first key.
    EXPECT_EQ(t.text(1, 26, 80), "Turn 1: 26 new, 0 seen again, 0 not seen this turn, 0 moved, 6 contacts         ")
        << t.dump();

    // Keys work, and a pop-up and a new page stay inside the screen too.
    t.press(Key::f1);
    EXPECT_EQ(t.text(25, 12, 25), "ENTER for additional info") << t.dump();
    t.type(" ");
    t.press(Key::page_down);
    t.press(Key::down);
    EXPECT_EQ(t.text(5, row_of_line(1), 2), "21") << t.dump();
    EXPECT_EQ(t.text(71, 26, 10), " page 2/25") << t.dump();
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(2), bar_width), 0x13) << t.dump();
    t.type("n");
    t.type("on the edge\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 11), "on the edge") << t.dump();
    EXPECT_EQ(drawn_outside_the_screen(t), "") << t.dump();
    quit_with_escape(t);
}

struct MonoCase {
    const char* name;  // the terminal description, TERM
    bool hides_cursor;  // whether its terminal description can hide the cursor at all
};

class TerminalWithoutColours : public testing::TestWithParam<MonoCase> {};

TEST_P(TerminalWithoutColours, ShowsTheBarAndTheInputFieldInReverseVideo) {
    TempDir dir;
    ASSERT_TRUE(write_demo_game(dir.path()));
    Terminal t(demo_session(dir.path(), GetParam().name));
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(t.cursor().visible, !GetParam().hides_cursor);

    EXPECT_EQ(t.text(4, 1, 1) + t.text(10, 1, 1) + t.text(78, 1, 1), "╒╤╕") << t.dump();
    for (int col = bar_left; col < bar_left + bar_width; ++col)
        ASSERT_TRUE(t.cell(col, row_of_line(1)).reverse) << "the bar at column " << col << "\n" << t.dump();
    EXPECT_FALSE(t.cell(5, row_of_line(2)).reverse);
    EXPECT_FALSE(t.cell(4, row_of_line(1)).reverse) << "the frame's side is not part of the bar";
    // A line seen this turn stands out in bold; the others do not.
    EXPECT_TRUE(t.cell(name_col, row_of_line(5)).bold);
    EXPECT_FALSE(t.cell(5, row_of_line(2)).bold);

    t.press(Key::down);
    EXPECT_FALSE(t.cell(bar_left, row_of_line(1)).reverse) << t.dump();
    EXPECT_TRUE(t.cell(bar_left, row_of_line(2)).reverse) << t.dump();

    t.type("N");
    for (int col = notes_col; col <= 74; ++col)
        ASSERT_TRUE(t.cell(col, notes_row).reverse) << "the input field at column " << col << "\n" << t.dump();
    t.type("mono");
    EXPECT_EQ(t.text(notes_col, notes_row, 4), "mono");
    EXPECT_TRUE(t.cell(notes_col, notes_row).reverse);
    EXPECT_TRUE(t.cursor().visible);
    EXPECT_EQ(t.cursor().col, notes_col + 4);
    EXPECT_EQ(t.cursor().row, notes_row);

    t.type("\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 4), "mono");
    EXPECT_FALSE(t.cell(notes_col, notes_row).reverse) << "the note is shown, no longer edited";
    EXPECT_EQ(t.cursor().visible, !GetParam().hides_cursor);
    quit_with_escape(t);
}

const MonoCase mono_terminals[] = {{"vt100", false}, {"vt220", true}, {"xterm-mono", false}};

INSTANTIATE_TEST_SUITE_P(Vexlor, TerminalWithoutColours, testing::ValuesIn(mono_terminals),
                         vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
