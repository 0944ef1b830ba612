// The browser key loop: where the bar and the page end up after a few keys, and what
// Escape leaves in the database file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "book/book.h"
#include "book/database_file.h"
#include "system/dirs.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "support/case_name.h"
#include "support/empty_game.h"
#include "support/screen_dump.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using testing::row_text;

// The flag is part of the key: code 80 is Down when extended and P when plain. The cases below
// rely on keeping the two apart.
struct Key {
    bool extended;
    std::uint8_t code;
};
constexpr Key plain(std::uint8_t code) { return {false, code}; }
constexpr Key ext(std::uint8_t code) { return {true, code}; }
constexpr Key down = ext(scan::down), up = ext(scan::up), pgdn = ext(scan::page_down), pgup = ext(scan::page_up);

void queue(HeadlessTerminal& keys, const std::vector<Key>& script) {
    for (const Key& k : script) k.extended ? keys.extended(k.code) : keys.plain(k.code);
}

// The row whose columns 5..77 all carry the bar's colour; 0 if none, -1 if several.
int bar_row() {
    int found = 0;
    // Rows 4 to 23 hold the 20 lines of a page, so line n is on row n + 3. Once `found` is -1 it
    // stays so, because only 0 lets a row in.
    for (int row = 4; row <= 23; ++row) {
        bool barred = true;
        for (int col = 5; col <= 77; ++col) barred = barred && cell_attr(col, row) == 0x13;
        if (barred) found = found == 0 ? row : -1;
    }
    return found;
}

// What the keys other than the moves called, in order.
std::vector<std::string> calls;
// Stand in for the browser's operations, so that Enter, P, S, W and F1 leave a word in `calls` and
// open nothing. They are matched by position: info, print, summary, write, help.
const BrowserOperations recorders = {
    [](Book&, int line) { calls.push_back("info " + std::to_string(line)); },
    [](Book&) { calls.push_back("print"); },
    [](Book&) { calls.push_back("summary"); },
    [](Book&) { calls.push_back("write"); },
    [](int l, int t, int r, int b) { calls.push_back("help " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " + std::to_string(b)); },
};

// The defaults at the end let a case that only moves the bar leave out `calls` and `killed`.
struct LoopCase {
    const char* name;
    int page, line;  // where the bar stands before the keys
    std::vector<Key> keys;
    int expected_page, expected_line;
    std::vector<std::string> calls = {};
    bool killed = false;  // the entry under the bar was emptied
};

const std::vector<LoopCase> loop_cases = {
    {"down within the page", 3, 7, {down}, 3, 8},
    {"up within the page", 3, 7, {up}, 3, 6},
    {"down from line 20 turns to the next page", 3, 20, {down}, 4, 1},
    {"up from line 1 turns to the previous page", 4, 1, {up}, 3, 20},
    {"down from the last line of page 25 wraps on that page", 25, 20, {down}, 25, 1},
    {"up from the first line of page 1 wraps on that page", 1, 1, {up}, 1, 20},
    {"page down keeps the line", 3, 7, {pgdn}, 4, 7},
    {"page up keeps the line", 3, 7, {pgup}, 2, 7},
    {"page down on page 25 stays", 25, 7, {pgdn}, 25, 7},
    {"page up on page 1 stays", 1, 7, {pgup}, 1, 7},
    {"extended 83 kills the entry under the bar", 3, 7, {ext(83)}, 3, 7, {}, true},
    {"extended 80 is Down", 3, 7, {ext(80)}, 3, 8},
    {"plain 80 and 112 are P, not Down", 3, 7, {plain(80), plain(112)}, 3, 7, {"print", "print"}},
    {"plain 83 and 115 are S, not Delete", 3, 7, {plain(83), plain(115)}, 3, 7, {"summary", "summary"}},
    {"Enter opens the details of the line under the bar", 3, 7, {plain(key::enter), down, plain(key::enter)}, 3, 8, {"info 7", "info 8"}},
    {"W and w write", 3, 7, {plain('W'), plain('w')}, 3, 7, {"write", "write"}},
    {"F1 opens help in its box", 3, 7, {ext(scan::f1)}, 3, 7, {"help 24 7 54 19"}},
    // H opens the key list (closed by the space); Q would quit, as its own case shows.
    {"plain 72 and 73 are letters, not moves (I: a notice on an empty slot)", 3, 7, {plain(72), plain(' '), plain(73), plain(' ')}, 3, 7},
    {"other extended keys do nothing",
     3, 7, {ext(scan::left), ext(scan::right), ext(scan::f2), ext(scan::insert), ext(scan::f10)}, 3, 7},
    {"other plain keys do nothing", 3, 7, {plain('x'), plain('1'), plain(key::backspace), plain(' '), plain(0xE0), plain(59)}, 3, 7},
    {"a round trip through three pages", 2, 19, {down, down, pgdn, up, up, pgup, pgup}, 1, 19},
    {"M opens the map, Escape leaves the bar where it was", 3, 7, {plain('M'), down, plain(key::escape)}, 3, 7},
    {"m, Tab and Space: the bar on the next ship", 3, 7, {plain('m'), plain(key::tab), plain(' ')}, 3, 8},
    {"Space on the map's ship of the page before", 3, 1, {plain('M'), ext(scan::shift_tab), plain(' ')}, 2, 20},
};

class KeyLoopTest : public ::testing::TestWithParam<LoopCase> {};

// Every slot holds a ship with a note naming it, so the notes row tells which entry the
// loop thinks is under the bar.
void fill(Book& book) {
    for (std::size_t k = 0; k < book.entry.size(); ++k) {
        ship_entry& e = book.entry[k];
        // The id is the slot plus one, which is also the number in the note and the one the page
        // shows.
        e.id = static_cast<std::int16_t>(k + 1), e.owner = 4, e.seen = 1, e.hull = 1, e.heading = 90;
        std::strcpy(e.name, "Ship");
        std::snprintf(e.notes, sizeof e.notes, "note of ship %zu", k + 1);
    }
}

TEST_P(KeyLoopTest, EndsWithTheBarWhereTheKeysLeadAndOnlyEscapeLeaves) {
    const LoopCase& c = GetParam();
    HeadlessTerminal& keys = use_headless_terminal();
    Book book{no_files};
    fill(book);
    book.cur_page = static_cast<std::int16_t>(c.page);
    for (int line = 1; line < c.line; ++line) keys.extended(scan::down);
    queue(keys, c.keys);
    keys.plain(key::escape);
    // `calls` is shared by all cases, so what an earlier one recorded has to go before the loop
    // runs.
    calls.clear();

    browse(book, recorders);

    // If a key of the script had ended the loop, the keys after it and the Escape would still be
    // waiting.
    EXPECT_EQ(keys.keys_left(), 0u);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(book.cur_page, c.expected_page);
    EXPECT_EQ(book.cur_line, c.expected_line);
    EXPECT_EQ(bar_row(), c.expected_line + 3);
    const int ship = (c.expected_page - 1) * 20 + c.expected_line;
    const std::string number = std::to_string(ship);
    EXPECT_EQ(row_text(c.expected_line + 3, 5, 4 + static_cast<int>(number.size())), number);
    const ship_entry& under_bar = book.entry[static_cast<std::size_t>(ship - 1)];
    EXPECT_EQ(under_bar.owner == 0, c.killed);
    const std::string note = c.killed ? "" : "note of ship " + number;
    // Columns 16 to 74 are 59 wide. Comparing them with the blanks included shows that nothing of
    // a longer note stays behind, nor anything at all after a kill.
    EXPECT_EQ(row_text(25, 16, 74), note + std::string(59 - note.size(), ' '));
    EXPECT_EQ(row_text(c.expected_line + 3, 11, 14), c.killed ? "    " : "Fasc");
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyLoopTest, ::testing::ValuesIn(loop_cases),
                         testing::case_name);

TEST(KeyLoopStartTest, DrawsPageOneWithTheBarOnLineOneAndItsNotes) {
    HeadlessTerminal& keys = use_headless_terminal();
    Book book{no_files};
    fill(book);
    keys.plain(key::escape);
    browse(book);
    EXPECT_EQ(bar_row(), 4);
    // The blank after the digit tells 1 from 10 to 19.
    EXPECT_EQ(row_text(4, 5, 6), "1 ");
    EXPECT_EQ(row_text(25, 16, 29), "note of ship 1");
}

// The real constructor loads and the destructor saves.
class KeyLoopSaveTest : public ::testing::Test {
protected:
    std::string db() const { return game_.db(); }
    // Both runs of the test open their book through the same `game_`, so the second one finds the
    // file that the first one saved.
    std::unique_ptr<Book> open_book() { return game_.open_book(); }

    testing::EmptyGame game_;
};

TEST_F(KeyLoopSaveTest, NotesAndKillsReachTheDatabaseAtEscapeAndShowAtTheNextStart) {
    // 500 records of 100 bytes, ship n at offset (n - 1) * 100. The file has to be written before
    // open_book(), which loads it.
    std::vector<std::uint8_t> start(50000, 0);
    for (std::size_t k = 0; k < 500; ++k) {
        ship_entry e;
        e.id = static_cast<std::int16_t>(k + 1), e.owner = 2, e.hull = 3, e.heading = 45, e.mass = 120;
        std::strcpy(e.name, "Lizard Boat");
        encode_entry(e, start.data() + k * 100);
    }
    testing::write_bytes(db(), start);

    HeadlessTerminal& keys = use_headless_terminal();
    auto book = open_book();
    keys.extended(scan::page_down);
    keys.extended(scan::down);
    keys.text("nGuards the home world\r");  // ship 22
    keys.extended(scan::down);
    keys.extended(scan::del);  // ship 23
    keys.plain(key::escape);
    browse(*book);
    // Destroying the book is what saves it, so this must come before the file is read.
    book.reset();

    const auto saved = testing::read_bytes(db());
    ASSERT_EQ(saved.size(), 50000u);
    // Ship 23 starts at 22 * 100 = 2200. A killed entry is saved as zeros throughout, not just
    // without an owner.
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 2200, saved.begin() + 2300), std::vector<std::uint8_t>(100, 0));
    ship_entry noted;
    decode_entry(noted, saved.data() + 2100);
    EXPECT_EQ(std::string(text_of(noted.notes)), "Guards the home world");
    EXPECT_EQ(std::string(text_of(noted.name)), "Lizard Boat");
    // The 21 ships before the noted one must come back byte for byte, so loading and saving alone
    // change nothing in them.
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.begin() + 2100),
              std::vector<std::uint8_t>(start.begin(), start.begin() + 2100));

    // The second run makes the same two moves, which put the bar on ship 22 on row 5. Its note now
    // comes from the file and not from memory.
    HeadlessTerminal& again = use_headless_terminal();
    auto next_run = open_book();
    again.extended(scan::page_down);
    again.extended(scan::down);
    again.plain(key::escape);
    browse(*next_run);
    EXPECT_EQ(row_text(25, 16, 36), "Guards the home world");
    EXPECT_EQ(row_text(6, 5, 77), "23   │            │                               │                      ");  // killed: number only
    EXPECT_EQ(row_text(5, 11, 16), "Lizard");
}

}  // namespace
}  // namespace vexlor
