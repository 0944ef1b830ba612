// One sighting from turn to turn on the real program: ship 47 is sighted in demo turn 1,
// the player finds it, looks at it and writes a note; in turn 2 it is gone from the turn
// files, and the next start shows its line green with all it was known for, note included.

#include <gtest/gtest.h>

#include "screen_check.h"

namespace e2e {
namespace {

constexpr int ship47_line = 7;  // line 7 of page 3
constexpr std::size_t ship47_notes = 46 * 100 + 40;
const std::string note = "Heads for Corona at warp 6, watch";

TEST(Sighting, ANoteForASightedShipOutlivesTheShipLeavingTheTurnFiles) {
    DemoGame game(1);
    const std::filesystem::path host = game.host();
    {
        DemoSession t(game);
        ASSERT_TRUE(t.opened()) << t.dump();
        t.press(Key::page_down, 2);
        const int row = row_of_line(ship47_line);
        EXPECT_EQ(t.text(5, row, 2), "47") << t.dump();
        EXPECT_EQ(t.text(11, row, 11), "Crystalline");
        EXPECT_EQ(t.text(24, row, 21), "Tempest Class Frigate");
        EXPECT_EQ(t.text(name_col, row, 12), "Prism Dancer");
        EXPECT_EQ(shared_attr(t, name_col, row, 12), 0x0F) << "seen this turn: white";

        t.press(Key::down, 6);
        EXPECT_EQ(shared_attr(t, bar_left, row, bar_width), 0x13) << t.dump();
        EXPECT_EQ(t.text(notes_col, notes_row, 59), std::string(59, ' ')) << "no note yet";

        t.press(Key::enter);
        EXPECT_EQ(t.text(42, 8, 12), "Prism Dancer") << t.dump();
        EXPECT_EQ(t.text(10, 7, 15), "Data is current") << t.dump();
        t.type(" ");

        t.type("N");
        EXPECT_TRUE(t.cursor().visible);
        t.type(note + "\r");
        EXPECT_EQ(t.text(notes_col, notes_row, static_cast<int>(note.size())), note) << t.dump();
        EXPECT_EQ(shared_attr(t, notes_col, notes_row, static_cast<int>(note.size())), 0x0E);
        EXPECT_FALSE(t.cursor().visible);
        quit_with_escape(t);
    }
    const std::string book = file_bytes(host / "game1/vexlor.dbf");
    ASSERT_EQ(book.size(), 50000u);
    EXPECT_EQ(book.substr(ship47_notes, note.size() + 1), note + '\0');

    ASSERT_TRUE(game.write_turn(2));  // ship 47 is in none of turn 2's files
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.press(Key::page_down, 2);
    const int row = row_of_line(ship47_line);
    EXPECT_EQ(t.text(5, row, 2), "47") << t.dump();
    EXPECT_EQ(t.text(11, row, 11), "Crystalline");
    EXPECT_EQ(t.text(name_col, row, 12), "Prism Dancer");
    for (int col : {5, 11, name_col})  // not seen this turn: green
        EXPECT_EQ(shared_attr(t, col, row, 2), 0x02) << t.screen().dump_attrs(1, row, 80, 1);

    t.press(Key::down, 6);
    EXPECT_EQ(shared_attr(t, bar_left, row, bar_width), 0x13) << t.dump();
    EXPECT_EQ(t.text(notes_col, notes_row, static_cast<int>(note.size())), note) << t.dump();
    t.press(Key::enter);
    EXPECT_EQ(t.text(10, 5, 20), "Located at 1850,1900") << t.dump();
    EXPECT_EQ(t.text(10, 7, 13), "Data is stale");
    t.type(" ");
    quit_with_escape(t);
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").substr(ship47_notes, note.size() + 1), note + '\0');
}

}  // namespace
}  // namespace e2e
