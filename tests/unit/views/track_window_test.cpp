// The track pop-up: its rows from the history, scrolling a long track, the screen given
// back, and the notice for a ship with nothing recorded.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "book/book.h"
#include "system/dirs.h"
#include "book/planets.h"
#include "views/track_window.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "support/documented_keys.h"
#include "support/screen_dump.h"
#include "support/temp_dir.h"
#include "tools/game_files.h"

namespace vexlor {
namespace {

using testing::row_text;

// One turn per sighting given, each turn holding only that sighting.
History history_of(const std::vector<Sighting>& sightings) {
    // Each turn record carries the index of its first sighting and a count of 1, so the two
    // vectors grow in step. Two sightings with the same turn number would give two turn records,
    // not one turn of two.
    History h;
    for (const Sighting& s : sightings) {
        // The index is read before the sighting is appended, so it names the element the next
        // statement adds: 0 for the first, 1 for the second. In the other order it would point one
        // past. The digest is just the turn number, which keeps the digests of different turns
        // different.
        h.turns.push_back({s.turn, static_cast<TurnDigest>(s.turn), h.sightings.size(), 1});
        h.sightings.push_back(s);
    }
    return h;
}

// The slot counts from 0, so slot 46 is the ship that show_track calls 47. The casts do no range
// check, and the tests stay within 16 bits, even at the extremes -32768 and 32767. The values
// without a parameter are the same in every sighting; a test that needs another source or source
// race changes the finished record.
Sighting at(int turn, int slot, int x, int y, int warp, int heading) {
    return {static_cast<std::int16_t>(turn), static_cast<std::int16_t>(slot), static_cast<std::int16_t>(x),
            static_cast<std::int16_t>(y),    static_cast<std::int16_t>(warp), static_cast<std::int16_t>(heading),
            50,                              7,                               12,
            TurnSource::target};
}

// Slot 9 is sighted in turns 1, 3, 5 and 7, and slot 4 in turn 2 between them, so each distance
// has to be taken from the previous sighting of the same slot, not from the previous record. From
// (1000,1000) to (1003,1004) is 3 and 4, hence 5.0. The oldest row has nothing before it and shows
// a dash.
TEST(TrackRows, NewestFirstWithDistanceMovedAndThePlanetThere) {
    PlanetTable planets;
    planets.count = 2;
    planets.planet[0] = {1000, 1000, "Alpha Vexa"};
    planets.planet[1] = {1003, 1004, "Twentieth Name Here"};
    // The last record holds the extremes of 16 bits. Its move is 33771 by 31763, and the sum of
    // the squares, 2149368610, no longer fits a signed 32-bit int, so the expected 46361.3 also
    // checks that the distance is worked out in a wider type.
    std::vector<Sighting> sightings = {at(1, 9, 1000, 1000, 6, 90), at(2, 4, 1, 1, 0, 0), at(3, 9, 1003, 1004, 9, -1),
                                       at(5, 9, 1003, 1004, 2, -5), at(7, 9, -32768, 32767, -32768, 32767)};
    // Index 2 is the sighting of turn 3, the only one whose kind must read "position" instead of
    // "sighted".
    sightings[2].source = TurnSource::position;
    const History h = history_of(sightings);
    const std::vector<std::string> rows = track_rows(h, 9, planets);
    const std::vector<std::string> expected = {
        "    7 sighted  -32768,32767  -32768   32767 46361.3  In deep space",
        "    5 sighted    1003,1004        2     ???     0.0  Twentieth Name Here",  // any heading below 0
        "    3 position   1003,1004        9     ???     5.0  Twentieth Name Here",
        "    1 sighted    1000,1000        6      90       -  Alpha Vexa",
    };
    EXPECT_EQ(rows, expected);
    // The heads and the rows are separate texts, so this ties them together: the word Planet must
    // start at the same offset as the place in a row.
    EXPECT_EQ(std::string(track_heads).find("Planet"), expected[0].find("In deep space"));
    // A slot without any sighting gives no rows at all rather than a placeholder. Slot 4, seen
    // once, gives one, which shows the other slot's records are filtered out and not merged.
    EXPECT_TRUE(track_rows(h, 10, planets).empty());
    EXPECT_EQ(track_rows(h, 4, planets).size(), 1u);
}

// A row an ally's files gave says whose it was, before the planet.
TEST(TrackRows, AnAllysRowSaysWhoSawIt) {
    PlanetTable planets;
    planets.count = 1;
    planets.planet[0] = {1000, 1000, "Alpha Vexa"};
    std::vector<Sighting> sightings = {at(1, 9, 1000, 1000, 6, 90), at(2, 9, 1000, 1000, 6, 90)};
    // Only the newer sighting gets a source race. The older keeps the default and must show no
    // "seen by", so the note depends on the record and not on the ship.
    sightings[1].source_race = 2;
    const std::vector<std::string> rows = track_rows(history_of(sightings), 9, planets);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "    2 sighted    1000,1000        6      90     0.0  seen by Lizard  Alpha Vexa");
    EXPECT_EQ(rows[1], "    1 sighted    1000,1000        6      90       -  Alpha Vexa");
}

// An own ship (race 7 here) moves 81 a turn with warp 0 in every record: the warp's
// column shows the distance per turn, over a gap of turns too.
TEST(TrackRows, OwnShipsShowTheDistancePerTurnForTheWarp) {
    const PlanetTable planets;
    // The step from turn 2 to turn 4 is 100 light-years over two turns, so the warp column must
    // show 50.0 while the moved column keeps the full 100.0. From turn 1 to 2 both are 81.0. The
    // first sighting has no earlier one to measure from, so both columns show a dash.
    const History h = history_of({at(1, 9, 0, 0, 0, -1), at(2, 9, 81, 0, 0, -1), at(4, 9, 81, 100, 0, -1)});
    const std::vector<std::string> rows = track_rows(h, 9, planets, 7);
    const std::vector<std::string> expected = {
        "    4 sighted      81,100      50.0     ???   100.0  In deep space",
        "    2 sighted      81,0        81.0     ???    81.0  In deep space",
        "    1 sighted       0,0           -     ???       -  In deep space",
    };
    EXPECT_EQ(rows, expected);
    // The same history asked for by race 3 is a foreign ship, and its recorded warp 0 is printed
    // as it stands. The first 35 characters end just after the warp column, so the comparison
    // leaves out the heading and all that follows.
    EXPECT_EQ(track_rows(h, 9, planets, 3)[0].substr(0, 35), "    4 sighted      81,100         0") << "another race";
}

// Fixture for the pop-up itself. Keys are queued on the headless terminal before show_track runs,
// because the call returns only when the window is closed; what the window looks like meanwhile is
// caught by the at_key callback. Ship 47, slot 46, is the one with a name.
class TrackWindow : public ::testing::Test {
protected:
    // The screen is painted before the snapshot is taken, and the snapshot before any window
    // opens, so page holds exactly what a closed window must leave behind. The painted text
    // matters: on a blank screen a window that merely cleared its area would pass.
    void SetUp() override {
        saved_old_dir_ = old_dir;
        // old_dir is shared by the whole program, so its former value is saved first and put back
        // in TearDown; otherwise later tests would look for their files in this test's directory.
        old_dir = dir.path();  // no star map there: every position is in deep space
        terminal = &use_headless_terminal();
        testing::paint_screen(0x0E, 1, 1);
        page = screen_state();
        // The write is bounded by the size of the name field and ends with a zero byte, whatever
        // the length of the name.
        std::snprintf(book.entry[46].name, sizeof book.entry[46].name, "%s", "Wanderer");
    }
    void TearDown() override { old_dir = saved_old_dir_; }

    // Opens the track of `ship` with `keys` queued and returns the title row (row 4,
    // inside the frame) at each key awaited.
    std::vector<std::string> titles(int ship) {
        // One entry is added for each key the window waits for, before that key acts. The first
        // entry is thus the window as opened, and n queued keys that are all used give n titles;
        // the closing key adds none of its own afterwards.
        std::vector<std::string> seen;
        terminal->at_key = [&seen](const ScreenState&) { seen.push_back(row_text(4, 5, 76)); };
        show_track(book, ship);
        // The callback holds a reference to the local vector, so it has to be removed before this
        // function returns and a later key wait calls it.
        terminal->at_key = nullptr;
        return seen;
    }

    // Two conditions must hold after every window: the cells are those of the snapshot, and no
    // queued key is left. A key left over means the window closed earlier than the test meant,
    // which the picture alone would not show.
    void expect_page_back() const {
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(page)) << "the page is not restored";
        EXPECT_EQ(terminal->keys_left(), 0u);
    }

    testing::TempDir dir;
    // Not owned: it points at the terminal that use_headless_terminal hands out, and SetUp sets it
    // before a test body runs.
    HeadlessTerminal* terminal = nullptr;
    Book book{no_files};
    // A copy of the screen, not a reference, so it keeps the page while the live screen changes.
    ScreenState page;

private:
    std::string saved_old_dir_;
};

// 72 is the width of columns 5 to 76, which the tests read inside the frame. The text must not be
// longer: the subtraction is unsigned, so a longer text would ask for an enormous number of blanks
// and throw.
std::string padded(const std::string& text) { return text + std::string(72 - text.size(), ' '); }

// The window shows 17 rows, screen rows 6 to 22, so with 30 sightings at most 13 can be skipped
// and the last view is 14-30. Page up from there is stopped at the top, giving 1-17. Seven keys
// give seven titles, the first before any key has acted.
TEST_F(TrackWindow, ALongTrackScrollsAndAnyOtherKeyClosesIt) {
    std::vector<Sighting> track;
    // One sighting a turn gives 30 rows, more than fit. The position and course do not matter
    // here, only the number of rows.
    for (int turn = 1; turn <= 30; ++turn) track.push_back(at(turn, 46, 100 + turn, 200, 5, 45));
    book.turn_history.history = history_of(track);
    terminal->extended(scan::down);
    terminal->extended(scan::end);
    terminal->extended(scan::down);  // at the end: stays
    terminal->extended(scan::page_up);
    terminal->extended(scan::home);
    terminal->extended(scan::up);  // at the top: stays
    terminal->plain('x');
    const std::string name = "Track of ship 47: Wanderer  rows ";
    const std::vector<std::string> expected = {
        padded(name + "1-17 of 30, Up/Down"),  padded(name + "2-18 of 30, Up/Down"),
        padded(name + "14-30 of 30, Up/Down"), padded(name + "14-30 of 30, Up/Down"),
        padded(name + "1-17 of 30, Up/Down"),  padded(name + "1-17 of 30, Up/Down"),
        padded(name + "1-17 of 30, Up/Down"),
    };
    EXPECT_EQ(titles(47), expected);
    // The status line is read after the window has closed, and the keys it lists are those for a
    // track that scrolls; a track that fits has another text.
    EXPECT_EQ(screen_state().status_line, status_row("Up Down line  PgUp PgDn page  Home End ends  other keys close", "ship 47"));
    expect_page_back();
}

// Every key the README names for scrolling the track, from rows 3-19 of a track of 30:
// the window stays open and shows the rows the key leads to.
TEST_F(TrackWindow, EveryScrollKeyTheReadmeNamesScrolls) {
    // The scan code to queue for a key's name, and the range the title must show once it has
    // acted.
    struct ScrollCase {
        std::uint8_t code;
        const char* rows;  // shown after the key
    };
    // All start with two rows skipped. Up and Down change that to 1 and 3, hence 2-18 and 4-20. A
    // page up would pass the top and stops at 1-17; a page down would pass the limit of 13 skipped
    // rows and stops at 14-30. Starting from the middle lets both directions show a change.
    const std::map<std::string, ScrollCase> cases = {
        {"Up", {scan::up, "2-18"}},         {"Down", {scan::down, "4-20"}}, {"PgUp", {scan::page_up, "1-17"}},
        {"PgDn", {scan::page_down, "14-30"}}, {"Home", {scan::home, "1-17"}}, {"End", {scan::end, "14-30"}},
    };
    std::vector<Sighting> track;
    for (int turn = 1; turn <= 30; ++turn) track.push_back(at(turn, 46, 100 + turn, 200, 5, 45));
    book.turn_history.history = history_of(track);
    const std::string name = "Track of ship 47: Wanderer  rows ";
    // The names come from the shared list of documented keys, not from the map above, so a key
    // added to that list without a case here fails the test. Each round opens a new window, which
    // starts at the top again.
    for (const std::string& key : testing::track_scroll_key_names) {
        SCOPED_TRACE(key);
        // This has to stop the test, since the at() calls below would throw for a name that is not
        // in the map.
        ASSERT_TRUE(cases.count(key)) << "no case for a documented key";
        // Two Downs bring the view from 1-17 to 3-19 before the key under test.
        terminal->extended(scan::down);
        terminal->extended(scan::down);
        terminal->extended(cases.at(key).code);
        terminal->plain('x');
        const std::vector<std::string> shown = titles(47);
        // The four titles are 1-17, 2-18, 3-19 and the one after the key. A key that closed the
        // window would leave only three and the final 'x' unread, so the size must be settled
        // before shown[3] is used.
        ASSERT_EQ(shown.size(), 4u) << "the key closed the window";
        EXPECT_EQ(shown[2], padded(name + "3-19 of 30, Up/Down"));
        EXPECT_EQ(shown[3], padded(name + cases.at(key).rows + " of 30, Up/Down"));
        expect_page_back();
    }
}

// With all rows in view there is nothing to scroll, so the single Down queued must close the
// window. Had it been taken as a scroll, the window would wait again and the callback would add
// four more rows to the list.
TEST_F(TrackWindow, ATrackThatFitsClosesOnAnyKeyScrollKeysIncluded) {
    book.turn_history.history = history_of({at(2, 46, 10, 20, 3, 180), at(5, 46, 13, 24, 3, 180)});
    std::vector<std::string> rows;
    terminal->at_key = [&rows](const ScreenState&) {
        // Row 5 holds the heads, rows 6 and 7 the two sightings, and row 8 must be empty inside
        // the frame. The move from (10,20) to (13,24) is 5.0.
        for (int row = 5; row <= 8; ++row) rows.push_back(row_text(row, 5, 76));
    };
    terminal->extended(scan::down);
    show_track(book, 47);
    terminal->at_key = nullptr;
    const std::vector<std::string> expected = {
        padded(track_heads),
        padded("    5 sighted      13,24          3     180     5.0  In deep space"),
        padded("    2 sighted      10,20          3     180       -  In deep space"),
        padded(""),
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(screen_state().status_line, status_row("any key closes", "ship 47"));
    expect_page_back();
}

// Slot 47 has no name in the book, so the title ends after the number, without the colon. It has
// no row range either, because one row fits.
TEST_F(TrackWindow, AShipWithoutANameIsNamedByItsNumberAlone) {
    book.turn_history.history = history_of({at(2, 47, 10, 20, 3, 180)});
    terminal->plain('x');
    EXPECT_EQ(titles(48), std::vector<std::string>{padded("Track of ship 48")});
    expect_page_back();
}

// The window over the page, black on cyan: the title, the heads, newest first a ship
// standing still at warp 0, a heading not known and the first sighting with no distance
// moved, then empty rows down to the frame.
TEST_F(TrackWindow, TheWindowAsThePlayerSeesIt) {
    book.turn_history.history = history_of({at(2, 46, 10, 20, 3, 180), at(5, 46, 13, 24, 3, -1), at(6, 46, 13, 24, 0, 90)});
    terminal->plain('x');
    std::string picture;
    // The picture is taken while the window waits for its key, since the page is back once
    // show_track returns. Columns 3 to 78 and rows 3 to 23 are the frame itself, so the border is
    // compared too.
    terminal->at_key = [&picture](const ScreenState& s) { picture = testing::screen_picture(s, 3, 3, 78, 23); };
    show_track(book, 47);
    terminal->at_key = nullptr;
    // Each screen row is two lines: the characters, set two columns apart, and below them the
    // attribute of each cell as two hex digits. The literal begins with a line break, which the
    // picture has to contain as well.
    EXPECT_EQ(picture, R"(
╒ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ╕ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│   T r a c k   o f   s h i p   4 7 :   W a n d e r e r                                                                                               │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│     T u r n   K i n d                 P o s i t i o n           W a r p   H e a d i n g       M o v e d     P l a n e t                             │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│           6   s i g h t e d             1 3 , 2 4                     0             9 0           0 . 0     I n   d e e p   s p a c e               │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│           5   s i g h t e d             1 3 , 2 4                     3           ? ? ?           5 . 0     I n   d e e p   s p a c e               │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│           2   s i g h t e d             1 0 , 2 0                     3           1 8 0               -     I n   d e e p   s p a c e               │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
│                                                                                                                                                     │ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
╘ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ═ ╛ |
30303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030303030|
)");
    expect_page_back();
}

// Last seen in turn 2 of 5 heading east at warp 3: the estimate of now on top, 27 on.
TEST_F(TrackWindow, TheEstimatedPositionNowStandsOnTop) {
    // Warp 3 covers 3 squared, 9 light-years a turn, which is also the step between these two
    // sightings. Three turns later that is 27, so x goes from 13 to 40 and y stays at 20.
    std::vector<Sighting> track = {at(1, 46, 4, 20, 3, 90), at(2, 46, 13, 20, 3, 90)};
    book.turn_history.history = history_of(track);
    // Turns 3 to 5 are in the history without any sighting: their start index is 2, the end of the
    // sightings, and their count 0. They only move the newest turn on to 5, which is where the
    // three turns of travel come from.
    for (int turn = 3; turn <= 5; ++turn) book.turn_history.history.turns.push_back({static_cast<std::int16_t>(turn), 0, 2, 0});
    book.turn_history.last_seen[46] = 2;
    ship_entry& e = book.entry[46];
    // The book's entry repeats the last sighting's position, warp and heading, so the entry and
    // the history agree on where the estimate starts.
    e.owner = 7, e.x = 13, e.y = 20, e.warp = 3, e.heading = 90;
    std::vector<std::string> rows;
    terminal->at_key = [&rows](const ScreenState&) {
        // Row 6 is the first below the heads. The estimate takes it and pushes the recorded
        // sightings down by one, without changing their own distances.
        for (int row = 6; row <= 8; ++row) rows.push_back(row_text(row, 5, 76));
    };
    terminal->plain('x');
    show_track(book, 47);
    terminal->at_key = nullptr;
    const std::vector<std::string> expected = {
        padded(" ~now estimate     40,20          3      90    27.0  In deep space"),
        padded("    2 sighted      13,20          3      90     9.0  In deep space"),
        padded("    1 sighted       4,20          3      90       -  In deep space"),
    };
    EXPECT_EQ(rows, expected);
    expect_page_back();
}

TEST_F(TrackWindow, NothingRecordedIsANoticeOfOneLine) {
    // The history is not empty, it only lacks this ship: the one sighting is of slot 3. So the
    // notice has to depend on the ship asked for and not on the history as a whole.
    book.turn_history.history = history_of({at(1, 3, 10, 20, 3, 180)});
    terminal->plain('x');
    std::string screen;
    // The whole screen is kept as text and searched, so the test fixes the wording of the notice
    // but not its place.
    terminal->at_key = [&screen](const ScreenState&) { screen = testing::screen_text(); };
    show_track(book, 47);
    terminal->at_key = nullptr;
    EXPECT_NE(screen.find("Ship 47: nothing recorded in the history"), std::string::npos) << screen;
    expect_page_back();
}

}  // namespace
}  // namespace vexlor
