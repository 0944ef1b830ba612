// M on the real terminal after the demo's three turns: the map over the whole terminal,
// in Braille in a UTF-8 locale and in ASCII under LANG=C; a move, a zoom, the detail
// window opened and closed over it, and Escape giving the page back cell for cell.

#include <gtest/gtest.h>

#include <string>

#include "scenario.h"
#include "screen_check.h"
#include "support/case_name.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

// Runs the batch mode on three demo turns in one directory, then opens the map in a session and
// checks that each window gives back what it covered. Two images are kept for this: the page
// before M, which the last Escape must restore, and the moved and zoomed map, which closing the
// detail window must restore. The case's locale decides which glyphs are expected, and its height
// where the legend (last row) and the ship's line (the row above) are looked for.
struct MapCase {
    const char* name;
    int cols, rows;
    const char* lang;
    bool braille;
};

class StarMapScreen : public ::testing::TestWithParam<MapCase> {};

// Counts the cells in Unicode's Braille Patterns block, both ends included. The pattern without
// dots, U+2800, counts too, though it looks blank.
int braille_cells(const Terminal& t) {
    int count = 0;
    for (int row = 1; row <= t.screen().rows(); ++row)
        for (int col = 1; col <= t.screen().cols(); ++col) {
            const char32_t ch = t.cell(col, row).ch;
            count += ch >= 0x2800 && ch <= 0x28FF;
        }
    return count;
}

// Stricter than braille_cells: an arrow such as U+2191 or a box line counts here as well.
int non_ascii_cells(const Terminal& t) {
    int count = 0;
    for (int row = 1; row <= t.screen().rows(); ++row)
        for (int col = 1; col <= t.screen().cols(); ++col) count += t.cell(col, row).ch >= 0x80;
    return count;
}

TEST_P(StarMapScreen, OpensMovesZoomsOpensTheDetailWindowAndGivesThePageBack) {
    const MapCase& c = GetParam();
    TempDir dir;
    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(write_demo_game(dir.path(), turn));
        // Each run must end before the next turn's files are written, or it could read a mixture
        // of two turns.
        Terminal batch(vexlor(dir.path(), {"--write", "game1", "5"}));
        const std::optional<Exit> exit = batch.wait_exit();
        ASSERT_TRUE(exit && exit->code == 0) << batch.dump();
    }
    Launch launch = demo_session(dir.path());
    launch.cols = c.cols, launch.rows = c.rows;
    launch.env = {std::string("LANG=") + c.lang};
    Terminal t(launch);
    ASSERT_TRUE(t.settle()) << t.dump();
    const ScreenImage page = as_seen(image_of(t));

    t.type("M");
    ASSERT_TRUE(t.wait_for("+- zoom")) << t.dump();
    // The legend can appear while the rest of the map is still being drawn, so the rows are read
    // only after the screen has settled.
    ASSERT_TRUE(t.settle()) << t.dump();
    const std::string legend = t.row_text(c.rows);
    // With a start position of 0, rfind can match only at the beginning of the row: it gives 0 for
    // a matching prefix and npos otherwise.
    EXPECT_EQ(legend.rfind(c.braille ? "\u2191\u2193\u2190\u2192 move  +- zoom" : "^v<> move  +- zoom", 0), 0u) << t.dump();
    const std::string info = t.row_text(c.rows - 1);
    EXPECT_EQ(info.rfind(" 5 Privateer \"Vexlor Pride\"", 0), 0u) << "the first own ship\n" << t.dump();
    if (c.braille) {
        // At 80 x 25 this asks for more than 100 of 2000 cells, so a few stray dots are not
        // enough.
        EXPECT_GT(braille_cells(t), 100) << t.dump();
    } else {
        EXPECT_EQ(braille_cells(t), 0) << t.dump();
        EXPECT_EQ(non_ascii_cells(t), 0) << t.dump();
    }

    t.send_key(Key::tab);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_NE(t.row_text(c.rows - 1), info) << "Tab selects the next ship\n" << t.dump();
    // Moving and zooming first makes a map that falls back to its opening view after the detail
    // window show up as a difference.
    t.send_key(Key::right);
    t.type("+");
    ASSERT_TRUE(t.settle()) << t.dump();
    const ScreenImage zoomed = as_seen(image_of(t));

    t.send_key(Key::enter);
    ASSERT_TRUE(t.wait_for("Planets one jump away:")) << t.dump();
    t.type(" ");
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(differences(zoomed, as_seen(image_of(t))), "") << "the map given back\n" << t.dump();

    // This Escape closes only the map; the session goes on until quit_with_escape.
    t.send_key(Key::escape);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(differences(page, as_seen(image_of(t))), "") << "the page given back\n" << t.dump();
    quit_with_escape(t);
}

INSTANTIATE_TEST_SUITE_P(Terminals, StarMapScreen,
                         ::testing::Values(MapCase{"utf8_80x25", 80, 25, "C.UTF-8", true},
                                           MapCase{"utf8_120x40", 120, 40, "C.UTF-8", true},
                                           MapCase{"lang_c_80x25", 80, 25, "C", false}),
                         vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
