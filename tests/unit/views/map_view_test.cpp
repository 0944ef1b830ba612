// The star map on the headless console: what it draws of a small sky at two zooms, in
// Braille and in ASCII, its keys, and every screen it gives back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "book/book.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/headless_terminal.h"
#include "support/key_snapshots.h"
#include "support/report_fixture.h"
#include "support/screen_dump.h"
#include "support/temp_dir.h"
#include "tools/game_files.h"
#include "views/map_rows.h"
#include "views/map_view.h"

namespace vexlor {
namespace {

using testing::Snapshot;
using testing::SnapshotTerminal;

ship_entry& put_ship(Book& book, int ship, std::int16_t owner, std::int16_t heading, std::int16_t warp, std::int16_t x,
                     std::int16_t y, bool current, const char* name) {
    ship_entry& e = book.entry[static_cast<std::size_t>(ship - 1)];
    e.id = static_cast<std::int16_t>(ship);
    e.owner = owner, e.heading = heading, e.warp = warp, e.x = x, e.y = y, e.mass = 120;
    e.current = current ? 1 : 0;
    e.seen = e.current;
    e.hull = 1;
    std::strncpy(e.name, name, sizeof e.name - 1);
    return e;
}

Sighting sighting(std::int16_t turn, std::int16_t slot, std::int16_t x, std::int16_t y) {
    Sighting s;
    s.turn = turn, s.slot = slot, s.x = x, s.y = y, s.owner = 2;
    s.source = TurnSource::target;
    return s;
}

// Four planets around (2000, 2000); own ships 1 and 9 side by side at Home; ship 3 of
// race 2 heading east at warp 9 after a three-turn track; ship 4 of race 2 heading
// south at warp 5, last recorded two turns ago; ship 6 a contact of no known race; ship 8 of race 7 not seen this turn.
struct SmallSky {
    testing::TempDir dir;
    testing::DirsFor dirs{dir.path(), dir.path()};
    Book book{no_files};

    SmallSky() {
        book.race = 5;
        fixtures::write_file(dir.file("xyplan.dat"),
                             fixtures::encode_xyplan({{2000, 2000, 0, "Home"}, {2300, 2100, 0, "Ardent"},
                                                      {1700, 1900, 0, "Brim"}, {2000, 2300, 0, "Cale"}}));
        fixtures::write_file(dir.file("planet.nm"),
                             fixtures::encode_planet_names({{2000, 2000, 0, "Home"}, {2300, 2100, 0, "Ardent"},
                                                            {1700, 1900, 0, "Brim"}, {2000, 2300, 0, "Cale"}}));
        testing::set_hull_name(book, 1, "Scout");
        put_ship(book, 1, 5, -1, 0, 2000, 2000, true, "Guard");
        put_ship(book, 9, 5, -1, 0, 2002, 2001, true, "Second");
        put_ship(book, 3, 2, 90, 9, 2250, 2000, true, "Raider");
        put_ship(book, 4, 2, 180, 5, 1800, 2200, true, "Lancer");
        put_ship(book, 6, 0, 45, 0, 2100, 1800, true, "");
        put_ship(book, 8, 7, 270, 0, 1900, 2050, false, "Old news");
        // Ship 3 in every turn, ship 4 in the first only.
        History& h = book.turn_history.history;
        const std::int16_t track[3][2] = {{2100, 1900}, {2180, 1950}, {2250, 2000}};
        for (std::int16_t turn = 1; turn <= 3; ++turn) {
            h.turns.push_back({turn, static_cast<TurnDigest>(turn), h.sightings.size(), turn == 1 ? 2u : 1u});
            h.sightings.push_back(sighting(turn, 2, track[turn - 1][0], track[turn - 1][1]));
            if (turn == 1) h.sightings.push_back(sighting(turn, 3, 1800, 2200));
        }
        book.turn_history.last_seen = last_seen_turns(h);
    }
};

// The map opened on `start` with `keys` typed, a snapshot at every key awaited.
std::vector<Snapshot> map_session(Book& book, int start, const std::string& keys, TerminalShape shape = {}) {
    SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    terminal.set_shape(shape);
    terminal.text(keys);
    terminal.plain(key::escape);
    show_map(book, start);
    return terminal.snapshots;
}

// What the terminal shows on a terminal's rows top..bottom of columns left..right, as
// a picture of characters over their attributes.
std::string picture(const Snapshot& shot, int left, int top, int right, int bottom) {
    return testing::shown_picture(shot.screen, left, top, right, bottom);
}

// Fitted: the planets faint (08), the two own ships sharing a cell show "2", selected
// (1F), with Home's name beside them and their jump circle; ship 8 not seen this turn in
// race 7's colour dimmed (03); ship 3 of race 2 (0A) with its track from the south-west
// and its dashed course east.
TEST(MapPicture, TheSmallSkyFitted) {
    SmallSky sky;
    const std::vector<Snapshot> shots = map_session(sky.book, 1, "");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(picture(shots[0], 28, 10, 62, 19), R"(
                                                                      |
0707070707070707070707070707070707070707070707070707070707070707070707|
              ⣀ ⠤ ⠒ ⠒ ⠋ ⠑ ⠒ ⠲ ⢤ ⡀                                     |
0707070707070708080808080808080808070707070707070707070707070707070707|
    ♦     ⢠ ⠞ ⠁                 ⠈ ⢢ ⡀                                 |
0707030707080808070707070707070708080807070707070707070707070707070707|
        ⢠ ⠇                         ⢳                                 |
0707070708080707070707070707070707070807070707070707070707070707070707|
        ⢸             2 H o m e     ⠈ ⡇                             ♦ |
07070707080707070707071F070707070707080807070707070707070707070707070A|
        ⢸                           ⢠ ⠇                       ⣀ ⠔ ⠉   |
070707070807070707070707070707070707080807070707070707070707070A0A0A07|
        ⠈ ⢇                       ⢀ ⡞                   ⢀ ⠤ ⠊         |
070707070808070707070707070707070708080707070707070707070A0A0A07070707|
          ⠈ ⠳ ⣄               ⢀ ⡠ ⠊               ⢀ ⠤ ⠒ ⠁             |
070707070708080807070707070707080808070707070707070A0A0A0A070707070707|
                ⠉ ⠒ ⠒ ⠦ ⠔ ⠒ ⠚ ⠉             ⣀ ⠔ ⠊ ⠁                   |
070707070707070708080808080808080707070707070A0A0A0A070707070707070707|
                                        ⠐ ⠉                           |
07070707070707070707070707070707070707070A0A07070707070707070707070707|
)");
    std::string info, legend;
    for (int col = 1; col <= 80; ++col) {
        info += static_cast<char>(shots[0].screen.shown_at(col, 24).code);
        legend += static_cast<char>(shots[0].screen.shown_at(col, 25).code);
    }
    EXPECT_EQ(info, " 1 Privateer \"Guard\" Scout (2000,2000) now, own 9 2.2 ly" + std::string(24, ' '));
    EXPECT_EQ(legend,
              "\x18\x19\x1b\x1a move  +- zoom  Enter ship  T track  N note  Space go  Esc back  ? keys" + std::string(5, ' '));
    EXPECT_EQ(shots[0].screen.shown_at(80, 24).attr, 0x1B);
}

// Twice zoomed in on ship 3: the track's three turns and the course line in dots, the
// jump circle's west side, the ship selected.
TEST(MapPicture, ZoomedInTwiceOnAShip) {
    SmallSky sky;
    const std::vector<Snapshot> shots = map_session(sky.book, 3, "++");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(picture(shots[2], 20, 9, 58, 20), R"(
      ⡸                                                                       |
070707080707070707070707070707070707070707070707070707070707070707070707070707|
      ⡇                                                                       |
070707080707070707070707070707070707070707070707070707070707070707070707070707|
    ⢠ ⠃                                                                       |
070708080707070707070707070707070707070707070707070707070707070707070707070707|
    ⢸                                                         ♦ ⠤ ⠠ ⠄ ⠤ ⠠ ⠄ ⠤ |
070708070707070707070707070707070707070707070707070707070707071F0A0A0A0A0A0A0A|
    ⠸ ⡀                                                 ⢀ ⠤ ⠊                 |
070708080707070707070707070707070707070707070707070707070A0A0A0707070707070707|
      ⡇                                           ⢀ ⠤ ⠊ ⠁                     |
070707080707070707070707070707070707070707070707070A0A0A0A07070707070707070707|
      ⢣                                     ⢀ ⡠ ⠒ ⠁                           |
070707080707070707070707070707070707070707070A0A0A0A07070707070707070707070707|
      ⠘ ⡄                               ⡠ ⠔ ⠁                                 |
07070708080707070707070707070707070707070A0A0A07070707070707070707070707070707|
        ⢱                         ⡠ ⠔ ⠉                                       |
07070707080707070707070707070707070A0A0A07070707070707070707070707070707070707|
          ⢇                 ⣀ ⠔ ⠊                                             |
07070707070807070707070707070A0A0A07070707070707070707070707070707070707070707|
          ⠈ ⢧         ⢀ ⠤ ⠊                                                   |
07070707070808070707070A0A0A07070707070707070707070707070707070707070707070707|
              ⢣ ⣀ ⠤ ⠊ ⠁                                                       |
0707070707070708080A0A0A070707070707070707070707070707070707070707070707070707|
)");
}

// Outside a UTF-8 locale: one point a cell in ASCII, ships as '*' (and the count), the
// same colours; every cell has an ASCII form (the legend's arrows go out as ^ v < >).
TEST(MapPicture, AsciiOnePointACell) {
    SmallSky sky;
    const std::vector<Snapshot> shots = map_session(sky.book, 1, "", {80, 25, false});
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(picture(shots[0], 28, 10, 62, 19), R"(
                                                                      |
0707070707070707070707070707070707070707070707070707070707070707070707|
                  . . . . . .                                         |
0707070707070707070808080808080707070707070707070707070707070707070707|
      *       . . .           . . .                                   |
0707070307070708080807070707070808080707070707070707070707070707070707|
          . .                     . .                                 |
0707070707080807070707070707070707080807070707070707070707070707070707|
          .           2 H o m e     .                           *     |
07070707070807070707071F07070707070708070707070707070707070707070A0707|
          .                         . .                         . . . |
07070707070807070707070707070707070708080707070707070707070707070A0A0A|
          . .                     . .                     . . .       |
07070707070808070707070707070707070808070707070707070707070A0A0A070707|
            . . .               . .                 . . .             |
07070707070708080807070707070707080807070707070707070A0A0A070707070707|
                  . . . . . . .             . . . .                   |
070707070707070707080808080808080707070707070A0A0A0A070707070707070707|
                                        . .                           |
07070707070707070707070707070707070707070A0A07070707070707070707070707|
)");
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            const CanvasCell cell = shots[0].screen.shown_at(col, row);
            EXPECT_EQ(cell.dots, 0) << col << "," << row;
            EXPECT_TRUE(cell.code == '?' || cp437_to_ascii(cell.code) != '?') << col << "," << row << ": " << int(cell.code);
        }
}

// The selection after one key from ship 1, as the ship's row names it.
TEST(MapKeys, EachKeyMovesTheSelectionItsWay) {
    struct Case {
        const char* name;
        std::vector<KeyEvent> keys;
        const char* row_starts;
    };
    const KeyEvent up{KeyEvent::Kind::extended, scan::up}, down{KeyEvent::Kind::extended, scan::down};
    const KeyEvent left{KeyEvent::Kind::extended, scan::left}, right{KeyEvent::Kind::extended, scan::right};
    const KeyEvent tab{KeyEvent::Kind::plain, key::tab}, back_tab{KeyEvent::Kind::extended, scan::shift_tab};
    const Case cases[] = {
        {"right: ship 9 beside it", {right}, " 9 Privateer"},
        {"right twice: ship 3 further east", {right, right}, " 3 Lizard"},
        {"up: ship 4 at exactly 45 degrees", {up}, " 4 Lizard"},
        {"down: the contact", {down}, " 6 race 0"},
        {"left: ship 8", {left}, " 8 Crystalline"},
        {"left twice: nothing further west, ship 8 stays", {left, left}, " 8 Crystalline"},
        {"tab: the next number", {tab}, " 3 Lizard"},
        {"shift-tab from the first: round to the last", {back_tab}, " 9 Privateer"},
    };
    for (const Case& c : cases) {
        SmallSky sky;
        SnapshotTerminal& terminal = testing::use_snapshot_terminal();
        for (const KeyEvent& k : c.keys) terminal.key(k);
        terminal.plain(key::escape);
        show_map(sky.book, 1);
        const Snapshot& last = terminal.snapshots.back();
        std::string row;
        for (int col = 1; col <= 30; ++col) row += static_cast<char>(last.screen.shown_at(col, 24).code);
        EXPECT_EQ(row.substr(0, std::strlen(c.row_starts)), c.row_starts) << c.name << ": " << row;
    }
}

// Everything the terminal shows over its whole size.
std::string whole(const Snapshot& shot, TerminalShape shape = {}) {
    return testing::shown_picture(shot.screen, 1, 1, shape.cols, shape.rows);
}

// Each pop-up from the map covers part of it and gives every cell back, on 80 x 25 and
// on a taller, wider terminal.
TEST(MapKeys, EveryPopUpGivesTheMapBack) {
    struct Case {
        const char* name;
        std::string keys;  // opening and closing
        int opened_at;     // the snapshot that shows it open
    };
    const Case cases[] = {
        {"detail window", "\r ", 1},
        {"track", "T ", 1},
        {"note, cancelled", "n\x1b", 1},
        {"key list", "? ", 1},
    };
    for (const TerminalShape shape : {TerminalShape{80, 25, true}, TerminalShape{120, 40, true}}) {
        for (const Case& c : cases) {
            SmallSky sky;
            const std::vector<Snapshot> shots = map_session(sky.book, 3, c.keys, shape);
            ASSERT_EQ(shots.size(), 3u) << c.name;
            EXPECT_NE(whole(shots[c.opened_at], shape), whole(shots[0], shape)) << c.name << " did not open";
            EXPECT_EQ(whole(shots[2], shape), whole(shots[0], shape)) << c.name << " on " << shape.cols << "x" << shape.rows;
        }
    }
}

// The ship's row: an old position with its age and where the ship is estimated now.
TEST(MapKeys, TheShipsRowTellsTheAgeAndTheEstimate) {
    SmallSky sky;
    EXPECT_EQ(selection_text(sky.book, 4),
              " 4 Lizard \"Lancer\" Scout (1800,2200) 2 turns ago \x1a~1800,2150, own 1 282.8 ly");
    EXPECT_EQ(selection_text(sky.book, 8), " 8 Crystalline \"Old news\" Scout (1900,2050) stale, own 1 111.8 ly");
    EXPECT_EQ(selection_text(sky.book, 0), " No ship is on the map");
}

TEST(MapKeys, ANoteTypedOnTheMapIsTheShipsNote) {
    SmallSky sky;
    SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    terminal.text("NWatch this one\r");
    terminal.plain(key::escape);
    show_map(sky.book, 3);
    EXPECT_STREQ(sky.book.entry[2].notes, "Watch this one");
    std::string row;
    for (int col = 1; col <= 80; ++col) row += static_cast<char>(terminal.snapshots.back().screen.shown_at(col, 24).code);
    EXPECT_NE(row.find(": Watch this one"), std::string::npos) << row;
}

// Escape gives back the screen as it was, cell for cell, with the cursor, the attribute
// and the row below; Space gives the selected ship for the bar.
TEST(MapKeys, EscapeGivesEverythingBackAndSpaceGivesTheShip) {
    SmallSky sky;
    testing::use_snapshot_terminal();
    textattr(0x1E);
    clrscr();
    cprintf("The page as it was");
    gotoxy(7, 9);
    set_status_line("the row below");
    const ScreenState before = screen_state();
    for (const char* keys : {"", "++\t"}) {
        SnapshotTerminal& terminal = testing::use_snapshot_terminal();
        std::memcpy(const_cast<ScreenState&>(screen_state()).cells.data(), before.cells.data(), before.cells.size());
        gotoxy(7, 9);
        textattr(0x1E);
        set_status_line("the row below");
        terminal.text(keys);
        terminal.plain(key::escape);
        EXPECT_EQ(show_map(sky.book, 1), std::nullopt) << keys;
        const ScreenState& after = screen_state();
        EXPECT_EQ(testing::screen_picture(after), testing::screen_picture(before)) << keys;
        EXPECT_FALSE(after.backdrop) << keys;
        EXPECT_EQ(after.cursor_col, 7);
        EXPECT_EQ(after.cursor_row, 9);
        EXPECT_EQ(after.attribute, 0x1E);
        EXPECT_EQ(after.status_line, "the row below");
    }
    SnapshotTerminal& terminal = testing::use_snapshot_terminal();
    terminal.text("\t ");
    EXPECT_EQ(show_map(sky.book, 1), 3);
}

// On a terminal larger than 80 x 25 the map takes all of it: the ship's row and the
// keys on its last two rows, the chart above; on 80 x 25 the legend names every key it
// shows and fits.
TEST(MapKeys, TheMapFillsALargerTerminal) {
    SmallSky sky;
    const TerminalShape big{132, 50, true};
    const std::vector<Snapshot> shots = map_session(sky.book, 1, "", big);
    ASSERT_EQ(shots.size(), 1u);
    const ScreenState& s = shots[0].screen;
    ASSERT_TRUE(s.backdrop);
    EXPECT_EQ(s.backdrop->cols(), 132);
    EXPECT_EQ(s.backdrop->rows(), 50);
    EXPECT_EQ(s.shown_at(2, 49).code, '1');
    EXPECT_EQ(s.shown_at(132, 49).attr, 0x1B) << "the ship's row runs to the last column";
    EXPECT_EQ(s.shown_at(1, 50).code, 0x18);
    std::string legend;
    for (int col = 1; col <= 132; ++col) legend += static_cast<char>(s.shown_at(col, 50).code);
    EXPECT_NE(legend.find("P names"), std::string::npos) << "a wide legend holds every entry: " << legend;
    int dots = 0;
    for (int row = 1; row <= 48; ++row)
        for (int col = 81; col <= 132; ++col) dots += s.shown_at(col, row).dots != 0;
    EXPECT_GT(dots, 0) << "nothing drawn right of column 80";
}

TEST(MapKeys, TheLegendNamesItsKeysFromTheKeyTable) {
    const std::vector<LegendEntry> legend = map_legend();
    ASSERT_FALSE(legend.empty());
    EXPECT_EQ(legend.front(), (LegendEntry{"\x18\x19\x1b\x1a", "move"}));
    EXPECT_EQ(legend[1], (LegendEntry{"+-", "zoom"})) << "keys with one legend word share its entry";
    const std::vector<MapKeyName> keys = map_keys();
    const std::vector<KeyHelp> lines = map_key_lines();
    EXPECT_EQ(lines.size(), keys.size());
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const KeyHelp& l) { return l.keys == "T t"; }), lines.end());
}

}  // namespace
}  // namespace vexlor
