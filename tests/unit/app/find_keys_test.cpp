// The keys that take the bar to a ship: G (go to), / and F3 (find), Home and End, and
// q and Q that quit. Each case starts with the bar on one ship and checks where the bar,
// the page and the notes row end up, and any notice shown on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "book/book.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "screen/palette.h"
#include "support/case_name.h"
#include "support/key_snapshots.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using testing::row_text;

// A key script: text typed key by key, with F3, Home, End and Escape spelled out.
struct Keys {
    std::vector<KeyEvent> events;
    Keys& type(const std::string& text) {
        for (char ch : text) events.push_back({KeyEvent::Kind::plain, static_cast<std::uint8_t>(ch)});
        return *this;
    }
    Keys& ext(std::uint8_t scan_code) {
        events.push_back({KeyEvent::Kind::extended, scan_code});
        return *this;
    }
};
Keys type(const std::string& text) { return Keys{}.type(text); }
constexpr std::uint8_t f3 = scan::f3;
const std::string esc = "\x1b";

void queue(HeadlessTerminal& terminal, const Keys& keys) {
    for (const KeyEvent& k : keys.events) k.kind == KeyEvent::Kind::extended ? terminal.extended(k.code) : terminal.plain(k.code);
}

// The row whose columns 5..77 all carry the bar's colour; 0 if none, -1 if several.
int bar_row() {
    int found = 0;
    for (int row = 4; row <= 23; ++row) {
        bool barred = true;
        for (int col = 5; col <= 77; ++col) barred = barred && cell_attr(col, row) == bar_colour;
        if (barred) found = found == 0 ? row : -1;
    }
    return found;
}

// Ship 12: a Robot "Iron Duke" (Large Deep Space Freighter), note "cloaked? seen near
// Vega". Ship 300: a Fascist "Vega Runner" (Ruby Class Cruiser). Ship 480: a Robot, note
// "cloaked too", the last ship of the book. Slot 250 holds only a note with control
// codes in it. Every other slot is empty.
void fill(Book& book) {
    std::strcpy(book.hull_name[1], "Large Deep Space Freighter");
    std::strcpy(book.hull_name[2], "Ruby Class Cruiser");
    const auto put = [&book](int ship, int owner, int hull, const char* name, const char* note) {
        ship_entry& e = book.entry[static_cast<std::size_t>(ship - 1)];
        e.id = static_cast<std::int16_t>(ship), e.owner = static_cast<std::int16_t>(owner);
        e.hull = static_cast<std::int16_t>(hull), e.heading = 90;
        std::strcpy(e.name, name);
        std::strcpy(e.notes, note);
    };
    put(12, 9, 2, "Iron Duke", "cloaked? seen near Vega");
    put(300, 4, 3, "Vega Runner", "");
    put(480, 9, 2, "Drone", "cloaked too");
    std::strcpy(book.entry[249].notes, "marked \x01\t by hand");  // control codes as glyphs
}

struct FindCase {
    const char* name;
    int start;  // the ship under the bar before the keys
    Keys keys;
    int expected;                 // the ship under the bar after them
    const char* notice = nullptr;  // a notice shown on the way
};

const std::vector<FindCase> find_cases = {
    {"G goes to ship 1", 47, type("G1\r"), 1},
    {"G goes to the last line of page 1", 47, type("G20\r"), 20},
    {"g goes to the first line of page 2", 47, type("g21\r"), 21},
    {"G goes to ship 500", 47, type("G500\r"), 500},
    {"G on the page shown moves only the bar", 47, type("G43\r"), 43},
    {"G 0 says there is no such ship", 47, type("G0\r "), 47, "No ship 0: ship numbers are 1 to 500"},
    {"G 501 says there is no such ship", 47, type("G501\r "), 47, "No ship 501: ship numbers are 1 to 500"},
    {"G with nothing typed changes nothing", 47, type("G\r"), 47},
    {"Escape cancels G", 47, type("G12" + esc), 47},
    {"G takes digits only", 47, type("G5x0\r"), 50},
    {"Backspace takes a digit back", 47, type("G123\b4\r"), 124},
    {"a fourth digit is shown and refused", 47, type("G5000\r "), 47, "No ship 5000: ship numbers are 1 to 500"},
    {"a fourth digit after a leading 0 too", 47, type("G0500\r "), 47, "No ship 0500: ship numbers are 1 to 500"},
    {"a fifth digit is not taken", 47, type("G12345\r "), 47, "No ship 1234: ship numbers are 1 to 500"},
    {"Left takes a digit back", 47, type("G129").ext(scan::left).type("\r"), 12},
    {"find a note", 1, type("/cloaked\r"), 12},
    {"find starts after the bar", 12, type("/cloaked\r"), 480},
    {"find wraps past 500 to 1", 480, type("/cloaked\r"), 12},
    {"find ignores case", 1, type("/IRON DUKE\r"), 12},
    {"find a race name", 1, type("/robot\r"), 12},
    {"find a hull name", 1, type("/ruby\r"), 300},
    {"find a ship name", 12, type("/vega run\r"), 300},
    {"find a ship number", 1, type("/300\r"), 300},
    {"find control codes in a note", 1, type("/\x01\t\r"), 250},
    {"F3 finds the next match", 1, type("/vega\r").ext(f3), 300},
    {"F3 again wraps", 1, type("/vega\r").ext(f3).ext(f3), 12},
    {"an empty find repeats the last text", 1, type("/cloaked\r/\r"), 480},
    {"no match leaves the bar and says so", 47, type("/nowhere\r "), 47, "Not found: nowhere"},
    {"no match with F3 says so again", 47, type("/nowhere\r ").ext(f3).type(" "), 47, "Not found: nowhere"},
    {"F3 before any find asks for the text", 1, Keys{}.ext(f3).type("iron\r"), 12},
    {"Escape cancels find", 47, type("/iron" + esc), 47},
    {"an empty find with no text before does nothing", 47, type("/\r"), 47},
    {"Home goes to ship 1", 247, Keys{}.ext(scan::home), 1},
    {"End goes to the last ship of the book", 47, Keys{}.ext(scan::end), 480},
};

using testing::PrintTo;

class FindKeysTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindKeysTest, PutTheBarOnTheShipFoundWithItsPageAndNote) {
    const FindCase& c = GetParam();
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    fill(book);
    book.cur_page = static_cast<std::int16_t>((c.start - 1) / 20 + 1);
    for (int line = 1; line < (c.start - 1) % 20 + 1; ++line) terminal.extended(scan::down);
    queue(terminal, c.keys);
    terminal.plain(key::escape);

    browse(book);

    EXPECT_EQ(terminal.keys_left(), 0u);
    const int page = (c.expected - 1) / 20 + 1, line = (c.expected - 1) % 20 + 1;
    EXPECT_EQ(book.cur_page, page);
    EXPECT_EQ(book.cur_line, line);
    EXPECT_EQ(bar_row(), line + 3);
    const std::string number = std::to_string(c.expected);
    EXPECT_EQ(row_text(line + 3, 5, 4 + static_cast<int>(number.size())), number);
    const std::string note(text_of(book.entry[static_cast<std::size_t>(c.expected - 1)].notes));
    std::string notes_row;  // the cells' bytes, so a control code's glyph reads as its code
    for (int col = 16; col <= 74; ++col) notes_row += static_cast<char>(cell_char(col, 25));
    EXPECT_EQ(notes_row, note + std::string(59 - note.size(), ' '));
    if (c.notice) {
        const bool shown = std::any_of(terminal.snapshots.begin(), terminal.snapshots.end(), [&](const testing::Snapshot& s) {
            return s.text(12).find(c.notice) != std::string::npos;
        });
        EXPECT_TRUE(shown) << "no notice \"" << c.notice << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FindKeysTest, ::testing::ValuesIn(find_cases), testing::case_name);

// End on a book with no ship after ship 1: the bar goes to ship 1 on page 1, whether
// ship 1 holds anything or not.
TEST(EndKeyTest, GoesToShipOneWhenNoOtherShipIsKnown) {
    for (const bool ship_one : {false, true}) {
        SCOPED_TRACE(ship_one ? "only ship 1" : "an empty book");
        testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
        Book book{no_files};
        if (ship_one) {
            book.entry[0].id = 1;
            std::strcpy(book.entry[0].name, "Lone Scout");
        }
        book.cur_page = 3;
        for (int line = 1; line < 7; ++line) terminal.extended(scan::down);
        terminal.extended(scan::end);
        terminal.plain(key::escape);
        browse(book);
        EXPECT_EQ(book.cur_page, 1);
        EXPECT_EQ(book.cur_line, 1);
        EXPECT_EQ(bar_row(), 4);
    }
}

// The prompts show what is typed, as glyphs, and leave no trace once closed.
TEST(FindPromptTest, ShowsTheTypedTextAsGlyphsAndPutsTheScreenBack) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    fill(book);
    _setcursortype(no_cursor);  // as start-up leaves it
    terminal.text("/\x01\x80");  // a control code and code 128, each a glyph
    terminal.plain(key::escape);
    terminal.plain(key::escape);
    browse(book);
    ASSERT_GE(terminal.snapshots.size(), 4u);
    const testing::Snapshot& before = terminal.snapshots[0];
    const testing::Snapshot& typing = terminal.snapshots[3];
    EXPECT_NE(typing.text(12).find("Find: \x01\x80 "), std::string::npos) << typing.text(12);
    EXPECT_EQ(typing.screen.cursor_type, normal_cursor);
    const testing::Snapshot& after = terminal.snapshots.back();
    EXPECT_EQ(testing::screen_picture(after.screen), testing::screen_picture(before.screen));
    EXPECT_EQ(after.screen.cursor_type, no_cursor);
}

TEST(QuitKeysTest, QAndQEndTheBrowserAsEscapeDoes) {
    for (const char* key : {"q", "Q", "\x1b"}) {
        HeadlessTerminal& terminal = use_headless_terminal();
        Book book{no_files};
        terminal.text(key);
        terminal.text("x");  // never read
        browse(book);
        EXPECT_EQ(terminal.keys_left(), 1u) << key;
    }
}

}  // namespace
}  // namespace vexlor
