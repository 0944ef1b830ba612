// U takes back the forgets of this session, newest first, each into its own slot with
// every byte; it refuses, once, a forgotten slot that holds a note typed since.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "book/book.h"
#include "book/database_file.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "screen/palette.h"
#include "support/empty_game.h"
#include "support/case_name.h"
#include "support/key_snapshots.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using testing::row_text;

// Ships 5, 6 and 47, every field set and a note each; slot 48 empty.
ship_entry ship(int number) {
    ship_entry e;
    // The number goes into the id, x, name and note, so an entry restored to the wrong slot shows
    // up: ship 47 has x 1047, the name "Ship 47" and the note "note of 47".
    e.id = static_cast<std::int16_t>(number), e.x = static_cast<std::int16_t>(1000 + number), e.y = -7;
    e.warp = 9, e.heading = 270, e.mass = 444, e.owner = 3, e.seen = 1, e.current = 1, e.hull = 17;
    std::snprintf(e.name, sizeof e.name, "Ship %d", number);
    std::snprintf(e.notes, sizeof e.notes, "note of %d", number);
    return e;
}
constexpr int ships[] = {5, 6, 47};

// Entries are compared in their encoded form, the one the database file holds, so padding inside
// the struct plays no part.
std::array<std::uint8_t, ship_entry_bytes> bytes_of(const ship_entry& e) {
    std::array<std::uint8_t, ship_entry_bytes> out{};
    encode_entry(e, out.data());
    return out;
}

// Keys: "G5\r" style text, with \x7f standing for Delete.
void queue(HeadlessTerminal& terminal, const std::string& keys) {
    // In a string literal a hex escape takes in every hex digit after it, so \x7f must not be
    // followed directly by 0-9 or a-f. The keys used here, such as G, U and n, end it.
    for (char ch : keys) ch == '\x7f' ? terminal.extended(scan::del) : terminal.plain(static_cast<std::uint8_t>(ch));
}

struct UndoCase {
    const char* name;
    const char* keys;
    // A slot refused because of a newer note is not listed, though its ship data stay erased. The
    // test checks that slot apart.
    std::vector<int> forgotten;  // the slots empty at the end
    int bar;                     // the ship under the bar at the end
    // Null means that notices are not checked, not that none may appear.
    const char* notice = nullptr;
};

using testing::PrintTo;

// In "newest first", ships 5, 47 and 6 are forgotten in that order; one u brings back 6, leaving 5
// and 47 empty and the bar on 6. The space after a refused U closes the notice, so that the next
// key reaches the key loop. In the case with the older forget, the first U is refused for ship 5
// and the second restores ship 6.
const std::vector<UndoCase> undo_cases = {
    {"one forget undone", "G5\r\x7fU", {}, 5},
    {"newest first, the bar on each", "G5\r\x7fG47\r\x7fG6\r\x7fu", {5, 47}, 6},
    {"two of three", "G5\r\x7fG47\r\x7fG6\r\x7fuu", {5}, 47},
    {"all three, then nothing left", "G5\r\x7fG47\r\x7fG6\r\x7fuuuU ", {}, 5, "Nothing to undo"},
    {"nothing forgotten", "U ", {}, 1, "Nothing to undo"},
    {"the bar goes back to the restored ship's page", "G47\r\x7fG1\rU", {}, 47},
    {"a forget of an empty slot is not kept", "G5\r\x7fG48\r\x7fU", {}, 5},
    {"the same slot forgotten twice comes back once", "G5\r\x7f\x7fUU ", {}, 5, "Nothing to undo"},
    {"a note typed since refuses", "G5\r\x7fnnew\rU ", {}, 5, "Cannot undo: ship 5 has a note typed since it was forgotten"},
    {"then goes on to the older forget", "G6\r\x7fG5\r\x7fnnew\rU U", {}, 6,
     "Cannot undo: ship 5 has a note typed since it was forgotten"},
    {"an empty note typed since does not count", "G5\r\x7fn\rU", {}, 5},
};

class UndoTest : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoTest, RestoresNewestFirstEveryByteOrSaysWhyNot) {
    const UndoCase& c = GetParam();
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    for (int n : ships) book.entry[static_cast<std::size_t>(n - 1)] = ship(n);
    queue(terminal, c.keys);
    terminal.plain(key::escape);

    browse(book);

    // Keys left over would mean that the loop ended before the script did.
    EXPECT_EQ(terminal.keys_left(), 0u);
    // Recognised by the literal keys "nnew" and applied to ship 5 only, so a case that types
    // another text or notes another ship needs this changed.
    const bool typed_note = std::string(c.keys).find("nnew") != std::string::npos;
    for (int n : ships) {
        const ship_entry& now = book.entry[static_cast<std::size_t>(n - 1)];
        const bool forgotten = std::find(c.forgotten.begin(), c.forgotten.end(), n) != c.forgotten.end();
        if (typed_note && n == 5) {
            EXPECT_EQ(text_of(now.notes), "new");
            EXPECT_EQ(now.owner, 0);
        } else if (forgotten) {
            EXPECT_EQ(bytes_of(now), bytes_of(ship_entry{})) << "ship " << n;
        } else {
            EXPECT_EQ(bytes_of(now), bytes_of(ship(n))) << "ship " << n;
        }
    }
    EXPECT_EQ((book.cur_page - 1) * 20 + book.cur_line, c.bar);
    const int row = (c.bar - 1) % 20 + 4;
    EXPECT_EQ(cell_attr(5, row), bar_colour);
    const std::string note(text_of(book.entry[static_cast<std::size_t>(c.bar - 1)].notes));
    // Columns 16 to 74 are 59 cells. Padding the note to that width also catches remains of a
    // longer note shown before.
    EXPECT_EQ(row_text(25, 16, 74), note + std::string(59 - note.size(), ' '));
    const std::string name(text_of(book.entry[static_cast<std::size_t>(c.bar - 1)].name));
    EXPECT_EQ(row_text(row, 56, 55 + static_cast<int>(name.size())), name);  // the restored line is drawn
    if (c.notice) {
        // The notice is gone by the end of the session, so it is looked for in the screens
        // recorded along the way.
        const bool shown = std::any_of(terminal.snapshots.begin(), terminal.snapshots.end(),
                                       [&](const testing::Snapshot& s) { return s.text(12).find(c.notice) != std::string::npos; });
        EXPECT_TRUE(shown) << "no notice \"" << c.notice << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoTest, ::testing::ValuesIn(undo_cases), testing::case_name);

// What the database holds after Escape is what the screen showed: the undone entry
// back, the one still forgotten empty.
TEST(UndoSaveTest, TheSavedBookHoldsWhatTheScreenShows) {
    testing::EmptyGame game;
    {
        HeadlessTerminal& terminal = use_headless_terminal();
        // The book is destroyed at the end of this block, so the file is read only after both
        // browse and the destructor have run.
        auto book = game.open_book();
        for (int n : ships) book->entry[static_cast<std::size_t>(n - 1)] = ship(n);
        // Ships 5, 6 and 47 are forgotten in turn; the two undos restore 47 and then 6, so 5 alone
        // stays empty when Escape ends the session.
        queue(terminal, "G5\r\x7fG6\r\x7fG47\r\x7fuu\x1b");
        browse(*book);
    }
    const auto saved = testing::read_bytes(game.db());
    // 500 slots of 100 bytes. It is an ASSERT because the copies below would run past the end of a
    // shorter file.
    ASSERT_EQ(saved.size(), 50000u);
    for (int n : ships) {
        std::array<std::uint8_t, ship_entry_bytes> stored{};
        // Ship n starts at byte (n - 1) * 100, so ship 47 takes bytes 4600 to 4699.
        std::copy_n(saved.begin() + (n - 1) * 100, 100, stored.begin());
        EXPECT_EQ(stored, n == 5 ? bytes_of(ship_entry{}) : bytes_of(ship(n))) << "ship " << n;
    }
}

}  // namespace
}  // namespace vexlor
