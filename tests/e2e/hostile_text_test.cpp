// Text that would drive a terminal if it reached it raw: the demo's ship 157, whose name
// holds "ESC[2J", bell, backspace, line feed, carriage return and an 8-bit control
// introducer, and a note typed with ESC and other control keys. The player sees each
// byte as a glyph, the rest of the screen stays as it was, and no sequence takes effect.

#include <gtest/gtest.h>

#include "screen_check.h"

namespace e2e {
namespace {

// Ship 157 is line 17 of page 8; its name's 16 bytes as code page 437 glyphs.
constexpr int ship157_page = 8, ship157_line = 17;
const std::string ship157_glyphs = "Ghost←[2J•◘◙♪¢1m";

TEST(HostileText, AShipNameWithControlBytesShowsAsGlyphs) {
    const DemoGame game;
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.press(Key::page_down, ship157_page - 1);
    const int row = row_of_line(ship157_line);

    EXPECT_EQ(t.text(5, row, 3), "157") << t.dump();
    EXPECT_EQ(t.text(11, row, 11), "Evil Empire");
    EXPECT_EQ(t.text(name_col, row, 22), ship157_glyphs + "      ") << t.dump();
    EXPECT_EQ(shared_attr(t, name_col, row, 16), 0x0F) << t.screen().dump_attrs(name_col, row, 22, 1);
    EXPECT_FALSE(t.cell(name_col + 15, row).bold) << "\"1m\" set nothing";
    EXPECT_EQ(frame_damage(t), "") << t.dump();
    EXPECT_EQ(t.text(5, row + 1, 3), "158") << t.dump();
    EXPECT_EQ(t.text(5, row - 1, 3), "156");
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(1), bar_width), 0x13) << "the bar is where it was";
    EXPECT_FALSE(t.cursor().visible);

    // In the detail window too.
    t.press(Key::down, ship157_line - 1);
    const ScreenImage page = image_of(t);
    t.press(Key::enter);
    EXPECT_EQ(t.text(42, 8, 16), ship157_glyphs) << t.dump();
    EXPECT_EQ(t.text(76, 8, 1), "│") << "the hull window's side";
    EXPECT_EQ(t.text(42, 9, 20), "Solstice Class Scout");
    t.type(" ");
    EXPECT_EQ(differences(page, image_of(t)), "") << t.dump();
    quit_with_escape(t);
}

TEST(HostileText, ANoteTypedWithControlKeysIsStoredAndShownAsGlyphs) {
    // A lone ESC, bell, line feed, tab and Ctrl-C are typed as they are. An ESC that
    // comes with more (the start of a window-title sequence, which reads as Alt+]) is
    // dropped with that one key; Enter ends the note.
    const std::string typed = "Hi\x1b[2J\x07\x0a\x09" "2;owned\x07\x03!";
    const std::string glyphs = "Hi←[2J•◙○2;owned•♥!";
    const int shown = 19;
    const DemoGame game;
    const std::filesystem::path host = game.host();
    {
        DemoSession t(game);
        ASSERT_TRUE(t.opened()) << t.dump();
        t.type("N");
        for (const char* keys : {"Hi", "\x1b", "[2J\x07\x0a\x09", "\x1b]2;owned\x07", "\x03!"}) t.type(keys);
        EXPECT_EQ(t.text(notes_col, notes_row, shown), glyphs) << "while typing\n" << t.dump();
        EXPECT_EQ(t.cursor().col, notes_col + shown);
        t.type("\r");

        EXPECT_EQ(t.text(notes_col, notes_row, shown + 1), glyphs + " ") << t.dump();
        EXPECT_EQ(shared_attr(t, notes_col, notes_row, shown), 0x0E);
        EXPECT_EQ(frame_damage(t), "") << t.dump();
        EXPECT_EQ(t.text(name_col, row_of_line(5), 12), "Vexlor Pride") << t.dump();
        EXPECT_EQ(shared_attr(t, bar_left, row_of_line(1), bar_width), 0x13) << t.dump();
        EXPECT_FALSE(t.cursor().visible);
        quit_with_escape(t);
    }
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").substr(40, typed.size() + 1), typed + '\0');

    // Read back from the book file at the next start, it shows the same.
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    EXPECT_EQ(t.text(notes_col, notes_row, shown + 1), glyphs + " ") << t.dump();
    EXPECT_EQ(frame_damage(t), "") << t.dump();
    quit_with_escape(t);
}

}  // namespace
}  // namespace e2e
