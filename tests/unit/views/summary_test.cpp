// The fleet strength summary: the race prompt, the count by hull type and the result box,
// read from the screen as it stood while each key was awaited.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book.h"
#include "views/summary.h"
#include "screen/console.h"
#include "support/key_snapshots.h"
#include "support/report_fixture.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using testing::Snapshot;
using testing::SnapshotTerminal;

struct Ship {
    int slot;
    std::int16_t owner;
    std::int16_t hull;
    std::int16_t heading = 1;
};

// Ships of one race with `types` different hulls 1..types, one ship each, in slots 0...
std::vector<Ship> one_of_each(int types, std::int16_t owner) {
    std::vector<Ship> ships;
    for (int t = 1; t <= types; ++t) ships.push_back({t - 1, owner, static_cast<std::int16_t>(t)});
    return ships;
}

void script_keys(SnapshotTerminal& keys, const std::string& script) {
    // "~x" is an extended key with second code x; every other byte a plain key.
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '~' && i + 1 < script.size()) {
            keys.extended(static_cast<std::uint8_t>(script[++i]));
        } else {
            keys.plain(static_cast<std::uint8_t>(script[i]));
        }
    }
}

// The text lines inside the result box (columns 19..61), trailing blanks dropped,
// keyed by row: what the user reads.
std::vector<std::pair<int, std::string>> box_lines(const Snapshot& shot) {
    std::vector<std::pair<int, std::string>> lines;
    for (int row = 2; row <= 23; ++row) {
        std::string text = shot.text(row, 19, 61);
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) lines.emplace_back(row, text);
    }
    return lines;
}

struct SummaryCase {
    const char* name;
    std::vector<Ship> ships;
    std::string keys;  // race prompt keys; one closing key is added
    std::vector<std::pair<int, std::string>> lines;
};

std::vector<std::pair<int, std::string>> type_lines(int first, int last) {
    std::vector<std::pair<int, std::string>> lines{{2, " Known fleet strength of Robot"}};
    for (int t = first; t <= last; ++t) lines.emplace_back(3 + t, "  1  Type " + std::to_string(t) + "(s)");
    return lines;
}

std::vector<SummaryCase> summary_cases() {
    std::vector<Ship> twenty_six = one_of_each(26, 9);
    twenty_six.push_back({40, 9, 1});  // a known type after the 26th is still counted
    std::vector<std::pair<int, std::string>> twenty_six_lines = type_lines(1, 20);
    twenty_six_lines[1].second = "  2  Type 1(s)";
    return {
        {"hulls in order of first occurrence",
         {{0, 3, 5}, {1, 4, 7}, {2, 3, 9}, {5, 3, 5}, {9, 3, 12}, {30, 3, 9}},
         "3",
         {{2, " Known fleet strength of Birdmen"}, {4, "  2  Type 5(s)"}, {5, "  2  Type 9(s)"}, {6, "  1  Type 12(s)"}}},
        {"no ships of the race",
         {{0, 3, 5}},
         "a",
         {{2, " Known fleet strength of Rebel"}, {6, "  No Rebel ships have been"}, {7, "  encountered so far"}}},
        {"22 hull types show the first 20", one_of_each(22, 9), "9", type_lines(1, 20)},
        {"26 hull types", twenty_six, "9", twenty_six_lines},
        {"killed entries count for no race",
         {{0, 0, 0, 0}, {1, 11, 4}, {2, 0, 0, 0}},
         "b",
         {{2, " Known fleet strength of Colonies"}, {4, "  1  Type 4(s)"}}},
        {"heading 0 counts", {{3, 1, 8, 0}, {4, 1, 8, -1}}, "1",
         {{2, " Known fleet strength of Federation"}, {4, "  2  Type 8(s)"}}},
        {"keys that select nothing", {{0, 2, 6}}, "AB\rcz0!~H~\x1b~\x50" "2",
         {{2, " Known fleet strength of Lizard"}, {4, "  1  Type 6(s)"}}},
        {"extended key with second code 3", {{0, 3, 6}}, "~3",
         {{2, " Known fleet strength of Birdmen"}, {4, "  1  Type 6(s)"}}},
        {"hull numbers with no slot", {{0, 5, 200}, {1, 5, 0}, {2, 5, 200}, {3, 5, -3}}, "5",
         {{2, " Known fleet strength of Privateer"}, {4, "  2  hull 200(s)"}, {5, "  1  hull 0(s)"},
          {6, "  1  hull -3(s)"}}},
    };
}

void paint_screen() {
    textattr(0x02);
    clrscr();
    for (int row = 1; row <= screen_rows; ++row) {
        gotoxy(1, row);
        cprintf("%02d: the page underneath ....................................................", row);
    }
}

TEST(SummaryTest, CountsTheChosenRaceByHullType) {
    for (const SummaryCase& c : summary_cases()) {
        SCOPED_TRACE(c.name);
        SnapshotTerminal& keys = testing::use_snapshot_terminal();
        paint_screen();
        Book book(no_files);
        for (int h = 1; h <= hull_slots; ++h) testing::set_hull_name(book, h, "Type " + std::to_string(h));
        for (const Ship& s : c.ships) {
            ship_entry& e = book.entry[static_cast<std::size_t>(s.slot)];
            e.owner = s.owner;
            e.hull = s.hull;
            e.heading = s.heading;
            e.id = static_cast<std::int16_t>(s.owner == 0 ? 0 : s.slot + 1);
        }
        script_keys(keys, c.keys);
        keys.extended(scan::left);  // closes the box; both codes are taken
        const std::size_t key_count = keys.keys_left();
        const ScreenState before = screen_state();

        summary(book);

        EXPECT_EQ(keys.keys_left(), 0u);
        ASSERT_EQ(keys.snapshots.size(), key_count);  // every key was read, one at a time
        // The prompt stays on the screen for every key that selects nothing.
        for (std::size_t i = 0; i + 1 < keys.snapshots.size(); ++i) {
            const Snapshot& prompt = keys.snapshots[i];
            EXPECT_EQ(prompt.text(11, 29, 50), "(Enter race 1,2...a,b)") << "key " << i;
            EXPECT_EQ(prompt.text(9, 27, 27), "\xDA") << "key " << i;
            EXPECT_EQ(prompt.attr(29, 11), 0x1B);
        }
        const Snapshot& result = keys.snapshots.back();
        EXPECT_EQ(box_lines(result), c.lines);
        EXPECT_EQ(result.attr(20, 2), 0x1B);
        EXPECT_EQ(result.text(1, 18, 18), "\xD5");  // the mixed box covers the prompt
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(before));
    }
}

// Escape leaves the race prompt at once: no tally, the page as it was, no key more read.
TEST(SummaryTest, EscapeClosesTheRacePrompt) {
    SnapshotTerminal& keys = testing::use_snapshot_terminal();
    paint_screen();
    Book book(no_files);
    book.entry[0].owner = 3, book.entry[0].hull = 5, book.entry[0].heading = 1;
    keys.plain('x');
    keys.plain(key::escape);
    keys.plain('3');
    const ScreenState before = screen_state();
    summary(book);
    EXPECT_EQ(keys.keys_left(), 1u) << "the key after Escape is the browser's";
    EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(before));
}

}  // namespace
}  // namespace vexlor
