// The key-list pop-up (? h H): every key of the browser's tables in it, closed by any
// key with the screen as it was; and the hint row that a taller terminal shows below the
// screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hint_row.h"
#include "app/key_loop.h"
#include "book/book.h"
#include "views/known_ships_popup.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "screen/key_list.h"
#include "screen/palette.h"
#include "support/case_name.h"
#include "support/key_snapshots.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

// The line break after each row keeps a search from matching a text that starts at the end of one
// row and goes on in the next.
std::string all_text(const testing::Snapshot& s) {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += s.text(row) + "\n";
    return text;
}

// One key that opens the list and one that closes it. `close_extended` tells how `close` is
// queued, since the same code means another key when it is extended.
struct OpenCase {
    std::uint8_t key;
    bool close_extended;
    std::uint8_t close;
};

TEST(KeyListTest, ListsEveryKeyOfTheTablesAndPutsTheScreenBackOnAnyKey) {
    const OpenCase cases[] = {{'?', false, ' '}, {'h', false, key::escape}, {'H', true, scan::del}, {'?', true, scan::f1}};
    for (const OpenCase& c : cases) {
        testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
        Book book{no_files};
        book.entry[0].owner = 1;
        terminal.extended(scan::down);
        terminal.plain(c.key);
        terminal.extended(scan::page_down);  // the browser's keys fill more than rows 2 to 25
        c.close_extended ? terminal.extended(c.close) : terminal.plain(c.close);
        terminal.plain(key::escape);
        browse(book);

        // One snapshot is taken before each key is read: 0 at Down, 1 at the opening key, 2 at
        // PgDn with the list open, 3 at the closing key, 4 at the last Escape. Had the closing
        // Escape of the second case left the browser too, there would be four.
        ASSERT_EQ(terminal.snapshots.size(), 5u);
        const testing::Snapshot& before = terminal.snapshots[1];
        const testing::Snapshot& open = terminal.snapshots[2];
        const testing::Snapshot& after = terminal.snapshots[4];
        const std::string shown = all_text(open) + all_text(terminal.snapshots[3]);
        EXPECT_EQ(open.text(1), before.text(1)) << "row 1, which a 24-row terminal hides, is left alone";
        for (const BrowserKey& key : browser_keys()) {
            EXPECT_NE(shown.find(key.label), std::string::npos) << key.label << " missing from\n" << shown;
            EXPECT_NE(shown.find(key.what), std::string::npos) << key.what << " missing from\n" << shown;
        }
        EXPECT_NE(shown.find("Escape q Q"), std::string::npos) << shown;
        // Column 40, row 12 lies inside the box, so this tells that the box has its own colour and
        // not the browser's.
        EXPECT_EQ(open.attr(40, 12), warning_colour);
        // The picture holds characters and colours but not the cursor, so the cursor is compared
        // on its own below.
        EXPECT_EQ(testing::screen_picture(after.screen), testing::screen_picture(before.screen)) << "key " << c.key;
        EXPECT_EQ(after.screen.cursor_col, before.screen.cursor_col);
        EXPECT_EQ(after.screen.cursor_row, before.screen.cursor_row);
        EXPECT_EQ(book.cur_line, 2) << "the closing key did nothing else";
    }
}

// More lines than the screen's height scroll in one column: PgDn brings each
// line into view whole, the box stays on rows 2 to 25, the frame marks what lies beyond,
// and every cell is back on close.
TEST(KeyListTest, TooManyLinesForTheScreenScroll) {
    struct ScrollCase {
        int count;
        std::vector<std::uint8_t> scrolls;  // extended keys before the closing one
    };
    // The box has 24 rows, two of them frame, so 22 lines fit. 22 needs no scrolling and 23 is the
    // first count that does; 46 takes two pages down, as 44 lines are seen after one. The last
    // case also goes up a page and must still reach the end again.
    const ScrollCase cases[] = {{22, {}}, {23, {scan::page_down}}, {24, {scan::page_down}}, {46, {scan::page_down, scan::page_down}},
                                {46, {scan::page_down, scan::page_down, scan::page_up, scan::page_down}}};
    for (const ScrollCase& c : cases) {
        HeadlessTerminal& terminal = use_headless_terminal();
        clrscr();
        std::vector<KeyHelp> lines;
        for (int i = 0; i < c.count; ++i) lines.push_back({"K" + std::to_string(i), "what key " + std::to_string(i) + " does"});
        std::string all;
        std::vector<std::string> first_rows;
        // Runs at each wait for a key, so `all` gathers every position of the scrolled list and
        // not just the last one. It writes to locals of this loop by reference, which is why they
        // are declared before it.
        terminal.at_key = [&](const ScreenState&) {
            for (int row = 1; row <= 25; ++row) all += testing::row_text(row, 1, 80) + "\n";
            first_rows.push_back(testing::row_text(1, 1, 80));
        };
        // Taken after clrscr and before the list opens: a blank screen, which the closing key has
        // to bring back.
        const ScreenState before = screen_state();
        for (const std::uint8_t key : c.scrolls) terminal.extended(key);
        terminal.plain(' ');
        show_key_list(lines);
        for (const KeyHelp& line : lines) {
            // The blanks on both sides keep K1 from being found inside K10. The blank after the
            // description shows that the text ended before the frame.
            EXPECT_NE(all.find(" " + line.keys + " "), std::string::npos) << line.keys << " of " << c.count << "\n" << all;
            EXPECT_NE(all.find(line.description + " "), std::string::npos) << line.keys << " of " << c.count << "\n" << all;
        }
        // At 22 lines the mark on the frame has to be absent, so a mark that is drawn at all times
        // fails here too.
        const bool scrolls = c.count > 22;
        EXPECT_EQ(all.find("PgDn: more") != std::string::npos, scrolls) << c.count;
        for (const std::string& row : first_rows) EXPECT_EQ(row, std::string(80, ' ')) << "row 1 is left alone";
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(before)) << c.count;
    }
}

// Every list of keys the program shows: each key and each meaning whole on the screen,
// none cut at the box's edge.
struct KeyListCase {
    const char* name;
    // A function and not a finished list, so the lines are made when the test runs and not when
    // the cases are registered.
    std::vector<KeyHelp> (*lines)();
};

class ShownKeyList : public ::testing::TestWithParam<KeyListCase> {};

TEST_P(ShownKeyList, ShowsEveryMeaningWhole) {
    HeadlessTerminal& terminal = use_headless_terminal();
    clrscr();
    std::string shown;
    terminal.at_key = [&](const ScreenState&) {
        for (int row = 1; row <= 25; ++row) shown += testing::row_text(row, 1, 80) + "\n";
    };
    // The loop below queues as many pages as the list needs: 45 lines would get two, since 22 and
    // 44 are both less than 45, and 22 lines get none. The list must be at hand before the keys
    // are queued.
    const std::vector<KeyHelp> lines = GetParam().lines();
    // A list longer than the screen scrolls: a page down for each screenful.
    for (std::size_t shown_rows = 22; shown_rows < lines.size(); shown_rows += 22) terminal.extended(scan::page_down);
    terminal.plain(' ');
    show_key_list(lines);
    for (const KeyHelp& line : lines) {
        // Each row in `shown` ends in a line break, so a text that is broken over two rows does
        // not count as shown.
        EXPECT_NE(shown.find(line.keys), std::string::npos) << line.keys << " missing from\n" << shown;
        EXPECT_NE(shown.find(line.description), std::string::npos) << line.description << " cut or missing in\n" << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(KeyLists, ShownKeyList,
                         ::testing::Values(KeyListCase{"browser", browser_key_lines},
                                           KeyListCase{"known_ships", known_ships_keys}),
                         testing::case_name);

TEST(HintRowTest, NamesTheKeysAndThePageInEightyColumns) {
    struct PageCase {
        int page;
        const char* end;
    };
    // The keys take 68 columns, which leaves 12. "page 1/25" is 9 long and has three blanks before
    // it, "page 25/25" is 10 long and has two. The first element names its type because the bare
    // braces after it give the list none.
    for (const PageCase& c : {PageCase{1, "q quit   page 1/25"}, {9, "q quit   page 9/25"}, {25, "q quit  page 25/25"}}) {
        const std::string row = hint_row(c.page);
        EXPECT_EQ(row.size(), 80u);
        EXPECT_EQ(row.substr(0, 68), "? keys  / find  G go to  L list  T track  N note  Del forget  q quit");
        EXPECT_EQ(row.substr(80 - std::string(c.end).size()), c.end);
    }
}

// The hint rows are made of the key tables' hints: each hinted entry, and no other, in
// the order of its place, as many as fit.
TEST(HintRowTest, HintsComeFromTheKeyTablesInTheirPlaces) {
    const std::vector<KeyHelp> keys = {
        {"A", "first in the table", "A third", 3}, {"B", "no hint"}, {"C", "second", "C second", 2},
        {"D", "too long to fit", std::string(30, 'd'), 4}, {"E", "first", "E first", 1}, {"F", "fits after", "F", 5},
    };
    // E, C and A take 7 + 2 + 8 + 2 + 7 = 26 columns. D would need 2 + 30 more and is passed over;
    // F needs 2 + 1 and ends at 29. B has no hint and is left out.
    EXPECT_EQ(key_hints(keys, 40), "E first  C second  A third  F");
    // "E first" takes 7 of the 8 columns, and even F with its two blanks would need 10.
    EXPECT_EQ(key_hints(keys, 8), "E first");
    EXPECT_EQ(key_hints(keys, 3), "F") << "a short hint still fits where a long one did not";
    // The real table fills 77 of the 78 columns, so a hint added at its end, or one that grows by
    // two characters, pushes something out and changes this text.
    EXPECT_EQ(key_hints(known_ships_keys(), 78),
              "Enter go  Esc back  sort N R H S T D E  race 1-9 A B  V F J C W G O M  I plan");
}

TEST(HintRowTest, KeysThatDoTheSameThingShareALine) {
    // Neighbours with the same description form a line: N and n, then U and u. The last N has the
    // description of the first line but stands after "undo", so it makes a third.
    const std::vector<KeyHelp> keys = {{"N", "note", "N note", 2}, {"n", "note"}, {"U", "undo"}, {"u", "undo", "u undo", 1}, {"N", "note"}};
    const std::vector<KeyHelp> lines = grouped_keys(keys, ", ");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].keys, "N, n");
    EXPECT_EQ(lines[0].hint, "N note");
    EXPECT_EQ(lines[1].keys, "U, u");
    EXPECT_EQ(lines[1].hint, "u undo") << "the hint of the one that has it";
    EXPECT_EQ(lines[2].keys, "N") << "only neighbours are joined";
    EXPECT_EQ(grouped_keys(keys, " ")[0].keys, "N n");
}

TEST(HintRowTest, AMessageTakesThePlaceOfTheKeysAndIsCutBeforeThePage) {
    struct MessageCase {
        const char* name;
        std::string message;
        std::string row;
    };
    // `longer` has 70 characters and `longest` 84. Beside "page 1/25" and its two blanks there is
    // room for 80 - 9 - 2 = 69, so 69 keep the page, 70 take the whole row, and 84 are cut at 80.
    const std::string longer = "Turn 32767: 125 new, 125 seen again, 125 not seen this turn, 125 moved";
    const std::string longest = longer + ", 125 contacts";
    const MessageCase cases[] = {
        {"short", "Turn 7: 5 new", "Turn 7: 5 new" + std::string(58, ' ') + "page 1/25"},
        {"the longest beside the page", longer.substr(0, 69), longer.substr(0, 69) + "  page 1/25"},
        {"longer: the whole row", longer, longer + std::string(80 - longer.size(), ' ')},
        {"too long for the row", longest, longest.substr(0, 80)},
    };
    for (const MessageCase& c : cases) EXPECT_EQ(hint_row(1, c.message), c.row) << c.name;
}

// The summary of the turn the start recorded stands there until the first key.
TEST(HintRowTest, ShowsTheMergeSummaryUntilTheFirstKey) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    // In order: the turn, new, seen again, not seen, moved. The contacts are not given and are
    // expected as 0.
    book.turn_history.summary = TurnSummary{7, 5, 12, 3, 8};
    terminal.extended(scan::down);
    terminal.plain(key::escape);
    browse(book);
    // One snapshot before Down, with the summary, and one before Escape, with the keys back. The
    // summary is 71 characters long and so leaves no room for the page.
    ASSERT_EQ(terminal.snapshots.size(), 2u);
    EXPECT_EQ(terminal.snapshots[0].screen.status_line,
              hint_row(1, "Turn 7: 5 new, 12 seen again, 3 not seen this turn, 8 moved, 0 contacts"));
    EXPECT_EQ(terminal.snapshots[1].screen.status_line, hint_row(1));
}

TEST(HintRowTest, FollowsThePageBeforeEveryKey) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    terminal.extended(scan::page_down);
    terminal.text("G500\r");
    terminal.plain(key::escape);
    browse(book);
    // PgDn, the five characters of "G500" with its Enter, and Escape make seven. Snapshots 2 to 5
    // fall within the typing of the number; snapshot 6 is the first after the jump, and ship 500
    // is on page (500 - 1) / 20 + 1 = 25.
    ASSERT_EQ(terminal.snapshots.size(), 7u);
    EXPECT_EQ(terminal.snapshots[0].screen.status_line, hint_row(1));
    EXPECT_EQ(terminal.snapshots[1].screen.status_line, hint_row(2));
    EXPECT_EQ(terminal.snapshots[6].screen.status_line, hint_row(25));
}

}  // namespace
}  // namespace vexlor
