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
#include "support/case_name.h"
#include "support/key_snapshots.h"
#include "support/page_place.h"
#include "support/put_ship.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

// `own` decides the heading that put() gives the ship, -1 for an own one and 45 for the rest;
// `owner` is the race. The two are set apart, so a case has to keep them in step. A ship without a
// position stands at (0, 0), which puts the ships of fill() within a jump of each other.
struct Ship {
    int number, owner, hull;
    const char* name;
    bool seen, own;
    std::int16_t x = 0, y = 0;
};

// The player is race 5 in every book of these tests.
void put(Book& book, const Ship& s) {
    book.race = 5;
    testing::put_ship(book, s.number,
                      {.owner = s.owner, .hull = s.hull, .name = s.name, .x = s.x, .y = s.y, .heading = s.own ? -1 : 45,
                       .seen = s.seen});
}

// Hulls: 1 "Scout", 2 "battleship" (lower case sorts among the capitals), 3 "Freighter".
// The player is race 5; ships 7 and 30 are own.
void fill(Book& book) {
    std::strcpy(book.hull_name[0], "Scout");
    std::strcpy(book.hull_name[1], "battleship");
    std::strcpy(book.hull_name[2], "Freighter");
    // Numbers, races, hulls and names each give another order, so a sort that used the wrong field
    // would show. The races are 1, 2, 5 and 9, with two ships each for 5 and 9 to test ties.
    const Ship ships[] = {
        {3, 9, 2, "Zeta", true, false},  {7, 5, 1, "Home Guard", true, true}, {30, 5, 3, "Hauler", false, true},
        {44, 1, 3, "alpha", false, false}, {120, 9, 1, "Mid", true, false},  {500, 2, 2, "Omega", false, false},
    };
    for (const Ship& s : ships) put(book, s);
    // Slot 60 is ship 61. It has a note but no owner, and must neither make a row nor raise the
    // count of known ships.
    std::strcpy(book.entry[60].notes, "a note on an empty slot is no ship");
}

// The order is kept as it is in the list, so a comparison checks the sorting along with the choice
// of ships.
std::vector<int> numbers(const KnownShips& list) {
    std::vector<int> out;
    for (const KnownShip& row : list.rows) out.push_back(row.ship);
    return out;
}

// Looks the order up by the key the player would press. An unknown key throws, so a key dropped
// from the table fails the test and does not quietly sort some other way.
const ShipSort& sort_by(char key) {
    for (const ShipSort& s : ship_sorts()) {
        if (s.key == key) return s;
    }
    throw std::logic_error("no such sort");
}

// `filter_label` is the text expected from the function of the same name, which puts the parts of
// a filter in a fixed order: race, seen, foreign.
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
    // The filter's braces give race, seen and foreign, in that order; race 0 stands for every
    // race. By last seen, 7 and 44 share turn 7 and go by number, then come 3 (turn 4) and 120
    // (turn 1), then 30 and 500 with no turn. "Seen" goes by the ship's own mark and not by that
    // history: 44 has turn 7 and is still left out.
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
        // `known` counts the ships before the filter, so it stays 6 even where no row is left.
        EXPECT_EQ(list.known, 6) << c.name;
        EXPECT_EQ(filter_label(c.filter), c.filter_label) << c.name;
    }
}

// Accented capitals sort with their small letters: "Éclair" with "été", after "Zeta".
TEST(KnownShipsTest, TheNameSortFoldsAccentedCapitals) {
    Book book{no_files};
    // In the screen's character set \x82 is é and \x90 is É. The literals are split because a hex
    // escape runs on as long as hex digits follow, and would take in the c of "clair" or the a
    // after \x82. Folded, the three read éa, éc, ét. By bare bytes É would come after é and ship 2
    // would stand last.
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
    // The line lies between 81 and 82 along an axis. On the diagonal 57² + 57² = 6498 is still
    // within 81² = 6561, while 58² + 57² = 6613 is beyond it. The negative offsets check that the
    // sign makes no difference.
    const RangeCase cases[] = {
        {0, 0, true}, {81, 0, true}, {82, 0, false}, {0, -81, true}, {0, -82, false},
        {57, 57, true}, {58, 57, false}, {-57, -57, true}, {-58, 57, false},
    };
    for (const RangeCase& c : cases) {
        Book book{no_files};
        put(book, {1, 5, 1, "Own", true, true, 1000, 1000});
        // The offsets are added as int and cast back, because the braces would otherwise refuse
        // the narrowing to 16 bits.
        put(book, {2, 9, 1, "Them", true, false, static_cast<std::int16_t>(1000 + c.dx), static_cast<std::int16_t>(1000 + c.dy)});
        ShipFilter threats;
        threats.threats_only = true;
        const KnownShips list = list_known_ships(book, threats, sort_by('N'));
        EXPECT_EQ(numbers(list), c.in_range ? std::vector<int>{2} : std::vector<int>{}) << c.dx << ", " << c.dy;

        // The planet takes the place of the foreign ship and the search starts from the own ship's
        // position, so both questions have the same distance to judge.
        PlanetTable planets;
        planets.planet[0].x = static_cast<std::int16_t>(1000 + c.dx);
        planets.planet[0].y = static_cast<std::int16_t>(1000 + c.dy);
        planets.count = 1;
        EXPECT_EQ(planets_in_range(planets, 1000, 1000).size(), c.in_range ? 1u : 0u) << c.dx << ", " << c.dy;
    }
}

TEST(KnownShipsTest, TheThreatViewNamesTheNearestOwnShipAndTheDistance) {
    Book book{no_files};
    // Ship 10 has the lowest number of the own ships but is about 136 away from the raider. It
    // would be named if the first own ship won and not the nearest.
    put(book, {10, 5, 1, "Far", true, true, 0, 0});
    put(book, {20, 5, 1, "Near", true, true, 100, 0});
    put(book, {25, 5, 1, "Also near", true, true, 100, 0});  // as near: the lower number wins
    put(book, {30, 9, 1, "Raider", true, false, 130, 40});   // 50 from 20 and 25
    // Each difference is about 30000, whose square is some 900 million. In 16 bits that would
    // wrap, and the ship could seem near.
    put(book, {40, 9, 1, "Distant", true, false, -30000, 30000});
    // Stands on the same spot as the raider, so it is the nearest own ship at distance 0, and it
    // must still not be listed as a threat itself.
    put(book, {50, 5, 1, "Own, not a threat", true, true, 130, 40});
    ShipFilter threats;
    threats.threats_only = true;
    const KnownShips list = list_known_ships(book, threats, sort_by('N'));
    ASSERT_EQ(numbers(list), std::vector<int>{30});
    EXPECT_EQ(list.rows[0].nearest_own, 50);
    EXPECT_DOUBLE_EQ(list.rows[0].distance, 0.0);

    // Slot 49 is ship 50. With it gone, ships 20 and 25 are equally near and the lower number is
    // named. The sides of 30 and 40 make the distance exactly 50, so it can be compared without a
    // margin.
    book.entry[49] = ship_entry{};
    const KnownShips again = list_known_ships(book, threats, sort_by('N'));
    ASSERT_EQ(numbers(again), std::vector<int>{30});
    EXPECT_EQ(again.rows[0].nearest_own, 20);
    EXPECT_DOUBLE_EQ(again.rows[0].distance, 50.0);
}

// Relations: an ally's ship is never foreign nor a threat, a neutral's is both (the title
// says so), and L keeps one relation at a time.
TEST(KnownShipsTest, RelationsDecideWhatIsForeignAndWhatIsAThreat) {
    Book book{no_files};
    // Ships 2, 3 and 4 and the contact are 10 to 40 away from ship 1, all within a jump. Distance
    // therefore plays no part, and only the relation decides who is listed.
    put(book, {1, 5, 1, "Own", true, true, 1000, 1000});
    put(book, {2, 2, 1, "Ally", true, false, 1010, 1000});
    put(book, {3, 3, 1, "Neutral", true, false, 1020, 1000});
    put(book, {4, 9, 1, "Enemy", true, false, 1030, 1000});
    // Slot 5 is ship 6. It has a mass and a position but no owner, so it counts as foreign and as
    // a threat, yet belongs to no race and shows under none of the three relation filters.
    book.entry[5].mass = 50, book.entry[5].x = 1040, book.entry[5].y = 1000;  // a contact
    // The index is the race minus one: race 2 is the ally and race 3 the neutral. Race 9 is given
    // no relation and is treated as an enemy.
    book.relations.of_race[1] = Relation::ally;
    book.relations.of_race[2] = Relation::neutral;
    struct RelationCase {
        const char* name;
        ShipFilter filter;
        std::vector<int> ships;
        const char* label;
    };
    const RelationCase cases[] = {
        {"threat view", {.threats_only = true}, {3, 4, 6}, "near own ships (enemies and neutrals)"},
        {"foreign", {.foreign_only = true}, {3, 4, 6}, "foreign (enemies and neutrals)"},
        {"allies", {.relation = Relation::ally}, {2}, "allies"},
        {"neutrals", {.relation = Relation::neutral}, {3}, "neutrals"},
        {"enemies", {.relation = Relation::enemy}, {4}, "enemies"},
    };
    for (const RelationCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numbers(list_known_ships(book, c.filter, sort_by('N'))), c.ships);
        // With the relations and the player's race at hand, the label also says which relations
        // "foreign" takes in.
        EXPECT_EQ(filter_label(c.filter, &book.relations, book.race), c.label);
    }
    // One full turn of the cycle: none, allies, neutrals, enemies, and back to none.
    EXPECT_EQ(next_relation_filter(std::nullopt), Relation::ally);
    EXPECT_EQ(next_relation_filter(Relation::ally), Relation::neutral);
    EXPECT_EQ(next_relation_filter(Relation::neutral), Relation::enemy);
    EXPECT_EQ(next_relation_filter(Relation::enemy), std::nullopt);
    // With race 3 an enemy no neutral is left, so the title must drop the word. The label follows
    // the relations as they stand at the call.
    book.relations.of_race[2] = Relation::enemy;
    EXPECT_EQ(filter_label({.foreign_only = true}, &book.relations, book.race), "foreign (enemies)");
    const Relations no_relations;
    EXPECT_EQ(filter_label({.foreign_only = true}, &no_relations, book.race), "foreign")
        << "without relations set the title is as it always was";
}

TEST(KnownShipsTest, NoOwnShipMeansNoThreat) {
    Book book{no_files};
    // The raider stands at (0, 0), where a search that started from an unset position would find
    // it at distance 0. Without an own ship there must be no row.
    put(book, {30, 9, 1, "Raider", true, false, 0, 0});
    ShipFilter threats;
    threats.threats_only = true;
    EXPECT_TRUE(list_known_ships(book, threats, sort_by('N')).rows.empty());
}

}  // namespace
}  // namespace vexlor

namespace vexlor {
namespace {

// `start` and `expected` both need an entry in `places` below. Where they are equal, the test also
// compares the whole screen.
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

// Slot 47 is empty in fill(), so the list opens on its first row, ship 3, and Down leads to 7. By
// race the order is 44, 500, 7, 30, 3, 120, which is why r and End give 120. J leaves 3, 44, 120
// and 500. Race b has no ship, so Enter has nothing to go to. In a new string, keep a hex digit
// from following a \x code directly, as it would become part of the code.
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

// Where the ships of fill() and ship 47 stand on the page view.
const testing::PagePlaces places = {
    {3, {1, 3, 6}}, {7, {1, 7, 10}}, {44, {3, 4, 7}}, {47, {3, 7, 10}}, {120, {6, 20, 23}}, {500, {25, 20, 23}},
};

using testing::PrintTo;

class KnownShipsPopupTest : public ::testing::TestWithParam<PopupCase> {};

TEST_P(KnownShipsPopupTest, EnterPutsTheBrowsersBarOnTheShipAndEscapeChangesNothing) {
    const PopupCase& c = GetParam();
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    fill(book);
    // at() throws for a ship that is not in `places`, so a case with a new ship needs its page,
    // line and row added there.
    const testing::PagePlace start = places.at(c.start), end = places.at(c.expected);
    book.cur_page = static_cast<std::int16_t>(start.page);
    for (int line = 1; line < start.line; ++line) terminal.extended(scan::down);
    terminal.plain('L');
    queue_keys(terminal, c.keys);
    terminal.plain(key::escape);
    const auto before_list = static_cast<std::size_t>(start.line - 1);  // the snapshot at L

    browse(book);

    // Nothing may be left over: a list that stayed open would take the last Escape for itself, and
    // the browser would go on asking for keys.
    EXPECT_EQ(terminal.keys_left(), 0u);
    EXPECT_EQ(book.cur_page, end.page);
    EXPECT_EQ(book.cur_line, end.line);
    EXPECT_EQ(cell_attr(5, end.row), 0x13);
    // The last snapshot is the one before the final Escape, when the list is closed again. It has
    // to match the screen from before L cell by cell, colours included.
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
    // All of one race and hull, so the rows differ in their number alone, and the first column
    // tells how far the list has scrolled.
    for (int ship = 1; ship <= 100; ++ship) put(book, {ship, 3, 1, "Drone", false, false});
    terminal.plain('L');
    terminal.extended(scan::page_down);
    terminal.extended(scan::page_down);
    terminal.plain(key::escape);
    terminal.plain(key::escape);
    browse(book);
    // L, PgDn twice, Escape for the list and Escape for the browser. Snapshot 0 is the browser's
    // page, so the list's screens are 1 to 3.
    ASSERT_EQ(terminal.snapshots.size(), 5u);
    // The list shows 21 rows at a time, so the top rows are 0 * 21 + 1 = 1, then 22, then 43. A
    // PgDn that first moved the bar to the foot of the screen would show 1 again.
    const char* const top_rows[] = {"   1", "  22", "  43"};
    for (int shot = 0; shot < 3; ++shot) {
        const testing::Snapshot& list = terminal.snapshots[static_cast<std::size_t>(shot + 1)];
        // text() takes the row first and then the columns, while attr() takes the column first:
        // the next check is about column 2 of row 4.
        EXPECT_EQ(list.text(4, 2, 5), top_rows[shot]) << "screen " << shot;
        EXPECT_EQ(list.attr(2, 4), 0x13) << "screen " << shot;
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
    // In FJJ the J replaces F, and the second J clears the filter without bringing F back. V is
    // independent of both and stays in the title beside either of them.
    const FilterCase cases[] = {
        {"F", "foreign"}, {"FJ", "near own ships"}, {"FJJ", "none"}, {"JF", "foreign"}, {"JFF", "none"},
        {"VFJ", "seen, near own ships"}, {"FV", "seen, foreign"},
    };
    for (const FilterCase& c : cases) {
        testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
        Book book{no_files};
        fill(book);
        // The first \x1b closes the list and the second one the browser.
        terminal.text("L" + std::string(c.keys) + "\x1b\x1b");
        browse(book);
        // Snapshot 0 is taken before L and 1 before the first key of the case, so the screen after
        // the last of n keys is number n + 1: for "FJ" that is 3.
        const std::string title = terminal.snapshots[std::strlen(c.keys) + 1].text(2);
        // The blank after the filter is part of the search, so "foreign" does not pass for a
        // longer label that begins with it.
        EXPECT_NE(title.find(std::string("filter: ") + c.filter + " "), std::string::npos) << c.keys << ": " << title;
    }
}

// The list and its threat view as the player sees them, L then J (then J off and D, by
// distance): ship 3 stands 50 from own ship 7 at (0, 0); 30 is not in this turn's files.
class KnownShipsPicture : public ::testing::Test {
protected:
    // The keys run here once for each test, and the tests only read the snapshots. Slot 2 is ship
    // 3, and its place at (30, 40) is 50 from (0, 0).
    void SetUp() override {
        terminal = &testing::use_snapshot_terminal();
        fill(book);
        book.entry[2].x = 30, book.entry[2].y = 40;
        // Snapshot 1 is the list after L, 2 the threat view after the first J, 3 the list with J
        // off again, and 4 the list after D.
        terminal->text("LJJD\x1b\x1b");
        browse(book);
        // A fatal failure in SetUp keeps the test body from running, so the accessors below never
        // reach past the end of the snapshots.
        ASSERT_GE(terminal->snapshots.size(), 5u);
    }
    const ScreenState& list() const { return terminal->snapshots[1].screen; }
    const ScreenState& threats() const { return terminal->snapshots[2].screen; }
    const testing::Snapshot& by_distance() const { return terminal->snapshots[4]; }

    // A pointer, because the terminal is only obtained in SetUp, after the members have been made.
    testing::SnapshotTerminal* terminal = nullptr;
    Book book{no_files};
};

// Row 1, left out on 24 rows, holds nothing; the title white, the heads yellow, the bar,
// ships seen this turn white, the others green; the list's keys on row 25 light cyan.
TEST_F(KnownShipsPicture, TheListRowByRow) {
    // Each screen row makes two lines: the characters, spread to two places each, and under them
    // the colour of each cell as two hex digits. The blanks at the end of a row count. The bar
    // (13) is on ship 3 because the browser's ship 1 is an empty slot, and it covers the white
    // that a ship seen this turn would have.
    EXPECT_EQ(testing::screen_picture(list(), 1, 1, 80, 10), R"(
                                                                                                                                                                |
0707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707|
  6   s h i p s ,   0   c o n t a c t s     s o r t :   n u m b e r     f i l t e r :   n o n e                                                                 |
0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F|
  S h i p   R a c e                 H u l l                         N a m e                                 S e e n     L a s t   P o s i t i o n               |
0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E|
        3   R o b o t               b a t t l e s h i p             Z e t a                                 y e s                 3 0 , 4 0                     |
1313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313|
        7   P r i v a t e e r       S c o u t                       H o m e   G u a r d                     y e s                 0 , 0                         |
0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F|
      3 0   P r i v a t e e r       F r e i g h t e r               H a u l e r                                                   0 , 0                         |
0202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202|
      4 4   F e d e r a t i o n     F r e i g h t e r               a l p h a                                                     0 , 0                         |
0202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202|
    1 2 0   R o b o t               S c o u t                       M i d                                   y e s                 0 , 0                         |
0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F|
    5 0 0   L i z a r d             b a t t l e s h i p             O m e g a                                                     0 , 0                         |
0202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202|
                                                                                                                                                                |
0707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707|
)");
    // The hints start in column 2 and fill the row almost to its edge; row 25 is the last of the
    // screen, so they must fit in this one row.
    EXPECT_EQ(testing::screen_picture(list(), 1, 25, 80, 25), R"(
  E n t e r   g o     E s c   b a c k     s o r t   N   R   H   S   T   D   E     r a c e   1 - 9   A   B     V   F   J   C   W   G   O   M     I   p l a n     |
0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B0B|
)");
}

// Only foreign ships within one jump of an own ship, each with its distance and the
// nearest own ship in place of the turn last seen.
TEST_F(KnownShipsPicture, TheThreatViewRowByRow) {
    // Own ships 7 and 30 both stand at (0, 0), so they are equally near to each row, and the lower
    // number, 7, is named each time. They make no rows themselves, which leaves 4 of 6. Only ship
    // 3 has a distance, sqrt(30² + 40²) = 50.0.
    EXPECT_EQ(testing::screen_picture(threats(), 1, 2, 80, 8), R"(
  4   o f   6   s h i p s ,   0   o f   0   c o n t a c t s     s o r t :   n u m b e r     f i l t e r :   n e a r   o w n   s h i p s                         |
0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F|
  S h i p   R a c e                 H u l l                             D i s t   T r n   C l s   A g e   B / T / F         N e a r   N a m e                   |
0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E0E|
        3   R o b o t               b a t t l e s h i p                 5 0 . 0       1               ?   0 / 0 / 0               7   Z e t a                   |
1313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313131313|
      4 4   F e d e r a t i o n     F r e i g h t e r                     0 . 0       0               ?   0 / 0 / 0               7   a l p h a                 |
0202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202|
    1 2 0   R o b o t               S c o u t                             0 . 0       0               ?   0 / 0 / 0               7   M i d                     |
0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F0F|
    5 0 0   L i z a r d             b a t t l e s h i p                   0 . 0       0               ?   0 / 0 / 0               7   O m e g a                 |
0202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202020202|
                                                                                                                                                                |
0707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707070707|
)");
}

// By distance, every ship measured, with the threat view's columns: own ship 7 first.
TEST_F(KnownShipsPicture, ByDistanceEveryShipIsMeasured) {
    EXPECT_EQ(by_distance().text(2), " 6 ships, 0 contacts  sort: distance  filter: none" + std::string(30, ' '));
    // The column heads are compared with the threat view's own, so the two views cannot drift
    // apart while this passes.
    EXPECT_EQ(by_distance().text(3), terminal->snapshots[2].text(3));
    // Five ships stand at (0, 0) with distance 0.0, and 7 is the lowest number among them. Ship 3,
    // first by number, is 50 away and no longer leads.
    EXPECT_EQ(by_distance().text(4).substr(0, 40), "    7 Privateer   Scout              0.0");
}

// After a start that recorded a turn: the list opens with what the turn changed as its
// title, and the order and filter come back there once the player changes them.
TEST(KnownShipsPopupTest, OpensWithTheMergeSummaryAndShowsTheTurnLastSeen) {
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    Book book{no_files};
    fill(book);
    // In order: the turn, new, seen again, not seen, moved, contacts. The numbers of ships all
    // differ, so two that changed places would show in the title.
    book.turn_history.summary = TurnSummary{12, 1, 4, 2, 3, 5};
    // Slots 2 and 6 are ships 3 and 7. Turn 32767 has five digits and checks that the column is
    // wide enough for the largest 16-bit turn.
    book.turn_history.last_seen[2] = 12;
    book.turn_history.last_seen[6] = 32767;
    terminal.text("LT\x1b\x1b");
    browse(book);
    ASSERT_GE(terminal.snapshots.size(), 3u);
    // Snapshot 1 is the list as L opened it and 2 the list after T, the first key that changes the
    // order.
    const testing::Snapshot& opened = terminal.snapshots[1];
    const testing::Snapshot& sorted = terminal.snapshots[2];
    const std::string summary = " Turn 12: 1 new, 4 seen again, 2 not seen this turn, 3 moved, 5 contacts";
    EXPECT_EQ(opened.text(2), summary + std::string(80 - summary.size(), ' '));
    EXPECT_EQ(opened.text(4), "    3 Robot       battleship      Zeta                yes     12 0,0            ");
    EXPECT_EQ(opened.text(5), "    7 Privateer   Scout           Home Guard          yes  32767 0,0            ");
    // Ship 30 was neither seen this turn nor ever recorded. Both columns stay blank, with no 0 for
    // the turn.
    EXPECT_EQ(opened.text(6), "   30 Privateer   Freighter       Hauler                         0,0            ");
    // The summary gives way to the counts, the order and the filter, padded to 80 columns so that
    // nothing of the longer title stays behind.
    EXPECT_EQ(sorted.text(2), " 6 ships, 0 contacts  sort: last seen  filter: none" + std::string(29, ' '));
    // Newest first: ship 7 with turn 32767 comes before ship 3 with turn 12, the reverse of their
    // order by number.
    EXPECT_EQ(sorted.text(4).substr(0, 5), "    7");
    EXPECT_EQ(sorted.text(5).substr(0, 5), "    3");
}

}  // namespace
}  // namespace vexlor
