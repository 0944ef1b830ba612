// The list of known ships: its rows in each order, each filter and their combinations,
// the threat view's one-jump rule (the same as the detail window's planet search), and
// the pop-up's Enter and Escape as the browser sees them.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "book/book.h"
#include "book/jump_range.h"
#include "book/known_ships.h"
#include "book/planets.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "screen/palette.h"
#include "support/case_name.h"
#include "support/key_snapshots.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

struct Ship {
    int number, owner, hull;
    const char* name;
    bool seen, own;
    std::int16_t x = 0, y = 0;
};

// The player is race 5 in every book of these tests.
void put(Book& book, const Ship& s) {
    book.race = 5;
    ship_entry& e = book.entry[static_cast<std::size_t>(s.number - 1)];
    e.id = static_cast<std::int16_t>(s.number), e.owner = static_cast<std::int16_t>(s.owner);
    e.hull = static_cast<std::int16_t>(s.hull), e.seen = s.seen ? 1 : 0;
    e.heading = s.own ? -1 : 45;
    e.x = s.x, e.y = s.y;
    std::strcpy(e.name, s.name);
}

// Hulls: 1 "Scout", 2 "battleship" (lower case sorts among the capitals), 3 "Freighter".
// The player is race 5; ships 7 and 30 are own.
void fill(Book& book) {
    std::strcpy(book.hull_name[0], "Scout");
    std::strcpy(book.hull_name[1], "battleship");
    std::strcpy(book.hull_name[2], "Freighter");
    const Ship ships[] = {
        {3, 9, 2, "Zeta", true, false},  {7, 5, 1, "Home Guard", true, true}, {30, 5, 3, "Hauler", false, true},
        {44, 1, 3, "alpha", false, false}, {120, 9, 1, "Mid", true, false},  {500, 2, 2, "Omega", false, false},
    };
    for (const Ship& s : ships) put(book, s);
    std::strcpy(book.entry[60].notes, "a note on an empty slot is no ship");
}

std::vector<int> numbers(const KnownShips& list) {
    std::vector<int> out;
    for (const KnownShip& row : list.rows) out.push_back(row.ship);
    return out;
}

const ShipSort& sort_by(char key) {
    for (const ShipSort& s : ship_sorts()) {
        if (s.key == key) return s;
    }
    throw std::logic_error("no such sort");
}

struct ListCase {
    const char* name;
    ShipFilter filter;
    char sort;
    std::vector<int> ships;
    const char* filter_label;
};

TEST(KnownShipsTest, ListsEachOrderAndFilter) {
    Book book{no_files};
    fill(book);
    // The turns the history last recorded ships 3, 7, 44 and 120 in; 30 and 500 never.
    for (const auto& [slot, turn] : {std::pair{2, 4}, {6, 7}, {43, 7}, {119, 1}}) book.turn_history.last_seen[slot] = turn;
    const ListCase cases[] = {
        {"every ship by number", {}, 'N', {3, 7, 30, 44, 120, 500}, "none"},
        {"by race, ties by number", {}, 'R', {44, 500, 7, 30, 3, 120}, "none"},
        {"by hull name ignoring case", {}, 'H', {3, 500, 30, 44, 7, 120}, "none"},
        {"by ship name ignoring case", {}, 'S', {44, 30, 7, 120, 500, 3}, "none"},
        {"by last seen, newest first, never recorded last", {}, 'T', {7, 44, 3, 120, 30, 500}, "none"},
        {"one race", {9}, 'N', {3, 120}, "Robot"},
        {"a race with no ship", {11}, 'N', {}, "Colonies"},
        {"seen this turn", {0, true}, 'N', {3, 7, 120}, "seen"},
        {"foreign", {0, false, true}, 'N', {3, 44, 120, 500}, "foreign"},
        {"seen and foreign", {0, true, true}, 'N', {3, 120}, "seen, foreign"},
        {"race, seen and foreign by name", {9, true, true}, 'S', {120, 3}, "Robot, seen, foreign"},
        {"own race, foreign only: nothing", {5, false, true}, 'N', {}, "Privateer, foreign"},
    };
    for (const ListCase& c : cases) {
        const KnownShips list = list_known_ships(book, c.filter, sort_by(c.sort));
        EXPECT_EQ(numbers(list), c.ships) << c.name;
        EXPECT_EQ(list.known, 6) << c.name;
        EXPECT_EQ(filter_label(c.filter), c.filter_label) << c.name;
    }
}

// Accented capitals sort with their small letters: "Éclair" with "été", after "Zeta".
TEST(KnownShipsTest, TheNameSortFoldsAccentedCapitals) {
    Book book{no_files};
    const Ship ships[] = {{1, 3, 1, "\x82t\x82", false, false}, {2, 3, 1, "\x90" "clair", false, false},
                          {3, 3, 1, "Zeta", false, false},       {4, 3, 1, "\x82" "a", false, false}};
    for (const Ship& s : ships) put(book, s);
    EXPECT_EQ(numbers(list_known_ships(book, {}, sort_by('S'))), (std::vector<int>{3, 4, 2, 1}));
}

// One own ship at (1000, 1000); a foreign ship at each offset. The planet search is
// asked about a planet at the same offset: both must draw the line in the same place.
struct RangeCase {
    int dx, dy;
    bool in_range;
};

TEST(KnownShipsTest, TheThreatViewUsesTheJumpRangeOfThePlanetSearch) {
    const RangeCase cases[] = {
        {0, 0, true}, {81, 0, true}, {82, 0, false}, {0, -81, true}, {0, -82, false},
        {57, 57, true}, {58, 57, false}, {-57, -57, true}, {-58, 57, false},
    };
    for (const RangeCase& c : cases) {
        Book book{no_files};
        put(book, {1, 5, 1, "Own", true, true, 1000, 1000});
        put(book, {2, 9, 1, "Them", true, false, static_cast<std::int16_t>(1000 + c.dx), static_cast<std::int16_t>(1000 + c.dy)});
        ShipFilter threats;
        threats.threats_only = true;
        const KnownShips list = list_known_ships(book, threats, sort_by('N'));
        EXPECT_EQ(numbers(list), c.in_range ? std::vector<int>{2} : std::vector<int>{}) << c.dx << ", " << c.dy;

        PlanetTable planets;
        planets.planet[0].x = static_cast<std::int16_t>(1000 + c.dx);
        planets.planet[0].y = static_cast<std::int16_t>(1000 + c.dy);
        planets.count = 1;
        EXPECT_EQ(planets_in_range(planets, 1000, 1000).size(), c.in_range ? 1u : 0u) << c.dx << ", " << c.dy;
    }
}

TEST(KnownShipsTest, TheThreatViewNamesTheNearestOwnShipAndTheDistance) {
    Book book{no_files};
    put(book, {10, 5, 1, "Far", true, true, 0, 0});
    put(book, {20, 5, 1, "Near", true, true, 100, 0});
    put(book, {25, 5, 1, "Also near", true, true, 100, 0});  // as near: the lower number wins
    put(book, {30, 9, 1, "Raider", true, false, 130, 40});   // 50 from 20 and 25
    put(book, {40, 9, 1, "Distant", true, false, -30000, 30000});
    put(book, {50, 5, 1, "Own, not a threat", true, true, 130, 40});
    ShipFilter threats;
    threats.threats_only = true;
    const KnownShips list = list_known_ships(book, threats, sort_by('N'));
    ASSERT_EQ(numbers(list), std::vector<int>{30});
    EXPECT_EQ(list.rows[0].nearest_own, 50);
    EXPECT_DOUBLE_EQ(list.rows[0].distance, 0.0);

    book.entry[49] = ship_entry{};
    const KnownShips again = list_known_ships(book, threats, sort_by('N'));
    ASSERT_EQ(numbers(again), std::vector<int>{30});
    EXPECT_EQ(again.rows[0].nearest_own, 20);
    EXPECT_DOUBLE_EQ(again.rows[0].distance, 50.0);
}

TEST(KnownShipsTest, NoOwnShipMeansNoThreat) {
    Book book{no_files};
    put(book, {30, 9, 1, "Raider", true, false, 0, 0});
    ShipFilter threats;
    threats.threats_only = true;
    EXPECT_TRUE(list_known_ships(book, threats, sort_by('N')).rows.empty());
}

}  // namespace
}  // namespace vexlor

namespace vexlor {
namespace {

struct PopupCase {
    const char* name;
    int start;          // the ship under the browser's bar
    const char* keys;   // typed after L; 0x01..0x06 stand for the moves below
    int expected;       // the ship under the bar afterwards
};

// In the key strings: \x01 Up, \x02 Down, \x03 PgUp, \x04 PgDn, \x05 Home, \x06 End.
void queue_keys(HeadlessTerminal& terminal, const std::string& keys) {
    constexpr std::uint8_t moves[] = {0, scan::up, scan::down, scan::page_up, scan::page_down, scan::home, scan::end};
    for (char ch : keys) {
        const auto code = static_cast<std::uint8_t>(ch);
        code >= 1 && code <= 6 ? terminal.extended(moves[code]) : terminal.plain(code);
    }
}

const std::vector<PopupCase> popup_cases = {
    {"Enter on the first row", 47, "\r", 3},
    {"Down then Enter", 47, "\x02\r", 7},
    {"End then Enter", 47, "\x06\r", 500},
    {"End, Up, Home, Down then Enter", 47, "\x06\x01\x05\x02\r", 7},
    {"PgDn goes to the last row of a short list", 47, "\x04\r", 500},
    {"PgUp goes to the first", 47, "\x06\x03\r", 3},
    {"Up on the first row stays", 47, "\x01\r", 3},
    {"the bar opens on the browser's ship", 120, "\x02\r", 500},
    {"sort by name", 47, "S\x05\r", 44},
    {"sort by race with a lower-case key", 47, "r\x06\r", 120},
    {"one race", 47, "9\x06\r", 120},
    {"the same race key again lists every race", 47, "99\x06\r", 500},
    {"0 lists every race", 47, "90\x06\r", 500},
    {"seen this turn", 47, "V\x06\r", 120},
    {"foreign", 47, "f\x02\r", 44},
    {"threats", 47, "J\x06\r", 500},
    {"the bar stays on its ship through a re-sort", 47, "\x02S\r", 7},
    {"Escape leaves the browser as it was", 47, "\x02\x1b", 47},
    {"Enter on an empty list is Escape", 47, "b\r", 47},
    {"? shows the list's keys until any key", 47, "?x\x02\r", 7},
    {"keys that do nothing", 47, "xz\x02\r", 7},
};

using testing::PrintTo;

class KnownShipsPopupTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(KnownShipsPopupTest, EnterPutsTheBrowsersBarOnTheShipAndEscapeChangesNothing) {
    const PopupCase& c = GetParam();
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    fill(book);
    book.cur_page = static_cast<std::int16_t>((c.start - 1) / 20 + 1);
    for (int line = 1; line < (c.start - 1) % 20 + 1; ++line) terminal.extended(scan::down);
    terminal.plain('L');
    queue_keys(terminal, c.keys);
    terminal.plain(key::escape);
    const std::size_t before_list = static_cast<std::size_t>((c.start - 1) % 20);  // the snapshot at L

    browse(book);

    EXPECT_EQ(terminal.keys_left(), 0u);
    EXPECT_EQ(book.cur_page, (c.expected - 1) / 20 + 1);
    EXPECT_EQ(book.cur_line, (c.expected - 1) % 20 + 1);
    EXPECT_EQ(cell_attr(5, (c.expected - 1) % 20 + 4), bar_colour);
    if (c.expected == c.start) {
        EXPECT_EQ(testing::screen_picture(terminal.snapshots.back().screen),
                  testing::screen_picture(terminal.snapshots[before_list].screen));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownShipsPopupTest, ::testing::ValuesIn(popup_cases), testing::case_name);

// PgDn scrolls the list a whole screen from the first one on, the bar on the top row.
TEST(KnownShipsPopupTest, PgDnScrollsAWholeScreenEveryTime) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    for (int ship = 1; ship <= 100; ++ship) put(book, {ship, 3, 1, "Drone", false, false});
    terminal.plain('L');
    terminal.extended(scan::page_down);
    terminal.extended(scan::page_down);
    terminal.plain(key::escape);
    terminal.plain(key::escape);
    browse(book);
    ASSERT_EQ(terminal.snapshots.size(), 5u);
    const char* const top_rows[] = {"   1", "  22", "  43"};
    for (int shot = 0; shot < 3; ++shot) {
        const testing::Snapshot& list = terminal.snapshots[static_cast<std::size_t>(shot + 1)];
        EXPECT_EQ(list.text(4, 2, 5), top_rows[shot]) << "screen " << shot;
        EXPECT_EQ(list.attr(2, 4), bar_colour) << "screen " << shot;
        // Below the list a taller terminal shows its own hint and where the bar is.
        EXPECT_EQ(list.screen.status_line, status_row("? keys of the list", "row " + std::to_string(shot * 21 + 1) + "/100"))
            << "screen " << shot;
    }
}

// F and J exclude each other, so the title always names the whole filter and nothing
// comes back unseen when J is turned off.
TEST(KnownShipsPopupTest, FAndJTurnEachOtherOff) {
    struct FilterCase {
        const char* keys;
        const char* filter;  // the title's filter after the keys
    };
    const FilterCase cases[] = {
        {"F", "foreign"}, {"FJ", "near own ships"}, {"FJJ", "none"}, {"JF", "foreign"}, {"JFF", "none"},
        {"VFJ", "seen, near own ships"}, {"FV", "seen, foreign"},
    };
    for (const FilterCase& c : cases) {
        testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
        Book book{no_files};
        fill(book);
        terminal.text("L" + std::string(c.keys) + "\x1b\x1b");
        browse(book);
        const std::string title = terminal.snapshots[std::strlen(c.keys) + 1].text(2);
        EXPECT_NE(title.find(std::string("filter: ") + c.filter + " "), std::string::npos) << c.keys << ": " << title;
    }
}

TEST(KnownShipsPopupTest, ShowsTitleColumnsAndTheThreatColumns) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    fill(book);
    book.entry[2].x = 30, book.entry[2].y = 40;  // 50 from own ship 7 at (0, 0); 30 is not in this turn's files
    terminal.text("LJJD\x1b\x1b");
    browse(book);
    ASSERT_GE(terminal.snapshots.size(), 5u);
    const testing::Snapshot& list = terminal.snapshots[1];
    const testing::Snapshot& threats = terminal.snapshots[2];
    EXPECT_EQ(list.text(1), std::string(80, ' ')) << "the first row, left out on 24 rows, holds nothing";
    EXPECT_EQ(list.text(2), " 6 ships, 0 contacts  sort: number  filter: none                                ");
    EXPECT_EQ(list.text(3), " Ship Race        Hull            Name                Seen  Last Position       ");
    EXPECT_EQ(list.text(4), "    3 Robot       battleship      Zeta                yes        30,40          ");
    EXPECT_EQ(list.text(5), "    7 Privateer   Scout           Home Guard          yes        0,0            ");
    EXPECT_EQ(list.text(10), std::string(80, ' '));
    EXPECT_EQ(list.text(25), " Enter go  Esc back  sort N R H S T D E  race 1-9 A B  V F J C W G O M  I plan  ");
    // Coloured as the page: title white, heads yellow, the bar, seen white, unseen green.
    EXPECT_EQ(list.attr(1, 2), margin_colour);
    EXPECT_EQ(list.attr(1, 3), heading_colour);
    EXPECT_EQ(list.attr(40, 4), bar_colour);
    EXPECT_EQ(list.attr(40, 5), seen_colour);
    EXPECT_EQ(list.attr(40, 6), not_seen_colour);
    EXPECT_EQ(list.attr(1, 25), notes_label_colour);
    EXPECT_EQ(threats.text(2), " 4 of 6 ships, 0 of 0 contacts  sort: number  filter: near own ships            ");
    EXPECT_EQ(threats.text(3), " Ship Race        Hull              Dist Trn Cls Age B/T/F    Near Name         ");
    EXPECT_EQ(threats.text(4), "    3 Robot       battleship        50.0   1       ? 0/0/0       7 Zeta         ");
    EXPECT_EQ(threats.text(5), "   44 Federation  Freighter          0.0   0       ? 0/0/0       7 alpha        ");
    // By distance, every ship measured, with the threat view's columns: own ship 7 first.
    const testing::Snapshot& by_distance = terminal.snapshots[4];
    EXPECT_EQ(by_distance.text(2), " 6 ships, 0 contacts  sort: distance  filter: none" + std::string(30, ' '));
    EXPECT_EQ(by_distance.text(3), threats.text(3));
    EXPECT_EQ(by_distance.text(4).substr(0, 40), "    7 Privateer   Scout              0.0");
}

// After a start that recorded a turn: the list opens with what the turn changed as its
// title, and the order and filter come back there once the player changes them.
TEST(KnownShipsPopupTest, OpensWithTheMergeSummaryAndShowsTheTurnLastSeen) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    fill(book);
    book.turn_history.summary = TurnSummary{12, 1, 4, 2, 3, 5};
    book.turn_history.last_seen[2] = 12;
    book.turn_history.last_seen[6] = 32767;
    terminal.text("LT\x1b\x1b");
    browse(book);
    ASSERT_GE(terminal.snapshots.size(), 3u);
    const testing::Snapshot& opened = terminal.snapshots[1];
    const testing::Snapshot& sorted = terminal.snapshots[2];
    const std::string summary = " Turn 12: 1 new, 4 seen again, 2 not seen this turn, 3 moved, 5 contacts";
    EXPECT_EQ(opened.text(2), summary + std::string(80 - summary.size(), ' '));
    EXPECT_EQ(opened.text(4), "    3 Robot       battleship      Zeta                yes     12 0,0            ");
    EXPECT_EQ(opened.text(5), "    7 Privateer   Scout           Home Guard          yes  32767 0,0            ");
    EXPECT_EQ(opened.text(6), "   30 Privateer   Freighter       Hauler                         0,0            ");
    EXPECT_EQ(sorted.text(2), " 6 ships, 0 contacts  sort: last seen  filter: none" + std::string(29, ' '));
    EXPECT_EQ(sorted.text(4).substr(0, 5), "    7");
    EXPECT_EQ(sorted.text(5).substr(0, 5), "    3");
}

}  // namespace
}  // namespace vexlor
