// Typing a note into the field on row 25, and killing an entry.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/database_file.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "support/case_name.h"
#include "support/key_snapshots.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using testing::row_attrs;
using testing::row_text;

// One scripted key press. The extended flag decides which queueing call of the terminal receives
// the code, so the same byte can stand for a character or for a scan code. The cases join such
// keys into scripts, and the test loads a whole script before Entry runs.
struct Key {
    bool extended;
    std::uint8_t code;
};
Key plain(std::uint8_t code) { return {false, code}; }
Key ext(std::uint8_t code) { return {true, code}; }
std::vector<Key> typed(const std::string& text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(plain(static_cast<std::uint8_t>(c)));
    return keys;
}
// The left side is taken by value, so a chain such as typed("abc\b") + Left + typed("Z") grows a
// copy and keeps the typing order.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct NoteCase {
    const char* name;
    std::vector<Key> keys;  // Enter is added
    std::string stored;
};

// Worked through for "Backspace and Left erase": abc loses c to Backspace and b to Left, then Z
// gives aZ. At the limit, z is refused after 58 y's, Backspace takes the last y, and ! fills the
// freed place. The Escape strings are split before b because b is a hex digit and would otherwise
// be read as part of the \x escape.
const std::vector<NoteCase> note_cases = {
    {"plain text", typed("Seen near Fornax, heading home"), "Seen near Fornax, heading home"},
    {"Enter at once clears the old note", {}, ""},
    {"58 characters at most", typed(std::string(60, 'x')), std::string(58, 'x')},
    {"a key at the limit is dropped, Backspace still works", typed(std::string(58, 'y') + "z\b!"), std::string(57, 'y') + "!"},
    {"Backspace and Left erase", typed("abc\b") + std::vector{ext(scan::left)} + typed("Z"), "aZ"},
    {"erasing an empty field does nothing", typed("\b") + std::vector{ext(scan::left), ext(scan::left)} + typed("q"), "q"},
    {"other extended keys are ignored",
     typed("a") + std::vector{ext(scan::right), ext(scan::home), ext(scan::end), ext(scan::del), ext(scan::f1), ext(scan::up)} + typed("b"),
     "ab"},
    {"Escape is a character", typed("a\x1b" "b"), "a\x1b" "b"},
};

class NoteEntryTest : public ::testing::TestWithParam<NoteCase> {
protected:
    void SetUp() override {
        keys = &testing::use_snapshot_terminal();
        book.cur_page = 3;
        book.ShowPage();
        book.hilite(4, 4);
        std::strcpy(book.entry_on_line(4).notes, "An older and much longer note that must vanish");
        book.cur_line = 4;
        book.UpdateNotes();
    }
    testing::SnapshotTerminal* keys = nullptr;
    Book book{no_files};
};

TEST_P(NoteEntryTest, StoresWhatWasTypedAndShowsItInYellow) {
    const NoteCase& c = GetParam();
    for (const Key& k : c.keys) k.extended ? keys->extended(k.code) : keys->plain(k.code);
    keys->plain(key::enter);
    // Taken before Entry runs, to compare with the screen afterwards. Row 7 has its attributes
    // saved too, since losing the bar would not change any text.
    const std::string page_rows = testing::screen_text(1, 24);
    const std::string page_attrs = row_attrs(7, 1, 80);
    // Hidden beforehand, so the normal cursor seen in the snapshots has to come from Entry.
    _setcursortype(no_cursor);

    book.Entry(4);

    EXPECT_EQ(keys->keys_left(), 0u);
    EXPECT_EQ(std::string(text_of(book.entry_on_line(4).notes)), c.stored);
    EXPECT_EQ(book.cur_line, 4);
    // While typing: the cursor shows and the field is black on cyan over columns 16..74.
    ASSERT_FALSE(keys->snapshots.empty());
    // Without the assertion above, an empty snapshot list would let this loop pass with nothing
    // checked.
    for (const testing::Snapshot& snapshot : keys->snapshots) {
        const ScreenState& s = snapshot.screen;
        EXPECT_EQ(s.cursor_type, normal_cursor);
        EXPECT_EQ(s.cursor_row, 25);
        for (int col = 16; col <= 74; ++col) EXPECT_EQ(s.attr_at(col, 25), 0x30) << col;
    }
    // Afterwards: as the notes row always looks, cursor hidden, attribute 7.
    EXPECT_EQ(row_text(25, 1, 15), "   Ship Notes: ");
    // The field has 59 cells, one more than the 58 characters a note may hold, so column 74 must
    // be blank even for the longest note. With an empty note the whole field must be blank.
    for (std::size_t i = 0; i < 59; ++i) {
        const std::uint8_t want = i < c.stored.size() ? static_cast<std::uint8_t>(c.stored[i]) : ' ';
        EXPECT_EQ(cell_char(16 + static_cast<int>(i), 25), want) << "column " << 16 + i;
        EXPECT_EQ(cell_attr(16 + static_cast<int>(i), 25), 0x0E) << "column " << 16 + i;
    }
    EXPECT_EQ(row_attrs(25, 75, 80), "0F 0F 0F 0F 0F 0F");
    EXPECT_EQ(screen_state().cursor_type, no_cursor);
    EXPECT_EQ(screen_state().attribute, 0x07);
    EXPECT_EQ(testing::screen_text(1, 24), page_rows);  // page and bar untouched
    EXPECT_EQ(row_attrs(7, 1, 80), page_attrs);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoteEntryTest, ::testing::ValuesIn(note_cases),
                         testing::case_name);

TEST(NoteEntryOnEmptySlotTest, TheNoteStaysAndTheLineStillShowsOnlyItsNumber) {
    HeadlessTerminal& keys = use_headless_terminal();
    Book book{no_files};
    book.ShowPage();
    keys.text("watch this slot\r");
    book.Entry(9);
    EXPECT_EQ(std::string(text_of(book.entry[8].notes)), "watch this slot");
    EXPECT_EQ(book.entry[8].owner, 0);
    book.ShowPage();
    EXPECT_EQ(row_text(12, 5, 77), "9    │            │                               │                      ");
}

TEST(ClearTest, KillsAllHundredBytesOfTheLinesSlotOnly) {
    use_headless_terminal();
    Book book{no_files};
    book.cur_page = 4;
    for (ship_entry& e : book.entry) {
        // No field is left at zero, so one that Clear missed would show up as a non-zero byte.
        e.id = 1, e.x = 2, e.y = 3, e.warp = 4, e.heading = -1, e.mass = 6, e.owner = 7, e.seen = 1, e.current = 1, e.hull = 9;
        std::memset(e.name, 'n', sizeof e.name);
        std::memset(e.notes, 'o', sizeof e.notes);
    }
    std::array<std::uint8_t, 100> neighbour{}, bytes{};
    // All slots were filled alike, so this one encoding serves as the reference for each slot that
    // must survive.
    encode_entry(book.entry[65], neighbour.data());
    book.cur_line = 1;
    book.Clear(7);
    EXPECT_EQ(book.cur_line, 7);
    encode_entry(book.entry[66], bytes.data());
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 100>{}));
    for (std::size_t k : {65u, 67u, 46u, 86u}) {
        encode_entry(book.entry[k], bytes.data());
        EXPECT_EQ(bytes, neighbour) << "slot " << k;
    }
    book.Clear(7);  // an empty slot stays empty
    encode_entry(book.entry[66], bytes.data());
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 100>{}));
}

}  // namespace
}  // namespace vexlor
