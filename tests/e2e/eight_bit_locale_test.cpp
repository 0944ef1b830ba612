// A terminal whose locale is not UTF-8: frames go through the terminal's own line-drawing
// set, every other glyph as its nearest ASCII character, and no byte from 0x80 to 0x9F
// (which an 8-bit terminal takes for a control introducer) is ever sent.

#include <gtest/gtest.h>

#include <cstdlib>

#include "screen_check.h"
#include "support/case_name.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

// Ship 157 of the demo, line 17 of page 8: "Ghost", ESC "[2J", bell, backspace, line
// feed, carriage return, 0x9B "1m" in ASCII.
constexpr int ship157_page = 8, ship157_line = 17;
const std::string ship157_ascii = "Ghost<[2J*???c1m";

struct LocaleCase {
    const char* name;
    const char* lang;
    bool generated;      // built with localedef into a private directory (LOCPATH)
    std::string typed;   // the bytes of a note typed in the locale's character set
    std::string stored;  // and the note in the book, code page 437
    std::string shown;
};

// A private Latin-1 locale, made once for the test program.
std::string latin1_locale_dir() {
    static const TempDir dir;
    static const bool made =
        std::system(("localedef -i en_US -f ISO-8859-1 " + dir.file("en_US.ISO-8859-1") + " >/dev/null 2>&1").c_str()) == 0;
    return made ? dir.path() : "";
}

// The page frame's junctions as the terminal's line-drawing set shows them, empty when
// the frame is whole.
std::string single_frame_damage(const Terminal& t) {
    const int cols[] = {4, 10, 23, 55, 78};
    const char* rows[][5] = {{"┌", "┬", "┬", "┬", "┐"}, {"├", "┼", "┼", "┼", "┤"}, {"└", "┴", "┴", "┴", "┘"}};
    const int at[] = {1, 3, 24};
    std::string out;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 5; ++i)
            if (t.text(cols[i], at[r], 1) != rows[r][i]) out += "(" + std::to_string(cols[i]) + ", " + std::to_string(at[r]) + ")\n";
    for (int row = 4; row <= 23; ++row)
        for (int col : cols)
            if (t.text(col, row, 1) != "│") out += "(" + std::to_string(col) + ", " + std::to_string(row) + ")\n";
    return out;
}

// Where the output holds a byte from 0x80 to 0x9F, or "".
std::string c1_bytes(const std::string& output) {
    for (std::size_t i = 0; i < output.size(); ++i) {
        const auto byte = static_cast<unsigned char>(output[i]);
        if (byte >= 0x80 && byte <= 0x9F) return "byte " + std::to_string(byte) + " at " + std::to_string(i);
    }
    return "";
}

class EightBitLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(EightBitLocale, FramesInLineDrawingTextInAsciiAndNoC1Byte) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    Launch launch = demo_session(host);
    launch.env = {std::string("LANG=") + GetParam().lang};
    if (GetParam().generated) {
        const std::string locales = latin1_locale_dir();
        ASSERT_NE(locales, "") << "localedef failed (is the locales package installed?)";
        launch.env.push_back("LOCPATH=" + locales);
    }
    DemoSession t(game, launch);
    ASSERT_TRUE(t.opened()) << t.dump();
    EXPECT_EQ(single_frame_damage(t), "") << t.dump();
    EXPECT_NE(t.row_text(2).find("Race"), std::string::npos) << t.dump();

    t.press(Key::page_down, ship157_page - 1);
    EXPECT_EQ(t.text(name_col, row_of_line(ship157_line), 16), ship157_ascii) << t.dump();
    EXPECT_EQ(single_frame_damage(t), "") << t.dump();
    t.press(Key::down, ship157_line - 1);
    t.press(Key::enter);
    EXPECT_EQ(t.text(42, 8, 16), ship157_ascii) << t.dump();
    EXPECT_EQ(t.text(40, 6, 1) + t.text(76, 18, 1), "┌┘") << "the hull window's frame\n" << t.dump();
    t.type(" ");

    t.type("N");
    t.type(GetParam().typed + "\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 4), GetParam().shown) << t.dump();
    EXPECT_EQ(c1_bytes(t.output()), "");
    quit_with_escape(t);
    const std::string book = file_bytes(host / "game1/vexlor.dbf");
    ASSERT_EQ(book.size(), 50000u);
    const std::size_t note = (ship157_page - 1) * 20 * 100 + (ship157_line - 1) * 100 + 40;
    EXPECT_EQ(book.substr(note, GetParam().stored.size() + 1), GetParam().stored + '\0');
}

const LocaleCase locale_cases[] = {
    {"C", "C", false, "a\xe9" "b", "ab", "ab  "},
    // "é" is the one byte 0xE9 in Latin-1, and 0x82 in code page 437.
    {"Latin1", "en_US.ISO-8859-1", true, "a\xe9" "b", "a\x82" "b", "aeb "},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, EightBitLocale, testing::ValuesIn(locale_cases),
                         vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
