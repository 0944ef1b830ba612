// The ship detail window, cell by cell, while it is open and after it closes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "book/book.h"
#include "system/dirs.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/headless_terminal.h"
#include "support/case_name.h"
#include "support/screen_dump.h"
#include "support/temp_dir.h"
#include "tools/game_files.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using MapPlanet = fixtures::PlanetRecord;
using testing::row_attrs;
using testing::row_text;
using testing::TempDir;

// The open window as the player sees it when the key is awaited.
struct OpenWindow {
    // Index 0 is row 3, so row r is at r - 3; in hull, which starts at row 6, it is at r - 6.
    std::vector<std::string> ship;        // rows 3..24, columns 8..38
    std::vector<std::string> hull;        // rows 6..18, columns 40..76
    std::vector<std::string> ship_attrs;  // same cells
    std::vector<std::string> hull_attrs;
    // The whole screen at that moment, from which changed_outside() checks the cells that belong
    // to neither window.
    ScreenState state;
};

// Writes xyplan.dat and planet.nm with `planets` as planets 1..n: short files.
void write_star_map(const std::string& dir, const std::vector<MapPlanet>& planets) {
    // A planet's number is its place in the vector plus one, the same in both files, which is how
    // a position finds its name.
    ASSERT_TRUE(fixtures::write_file(dir + "/xyplan.dat", fixtures::encode_xyplan(planets)));
    ASSERT_TRUE(fixtures::write_file(dir + "/planet.nm", fixtures::encode_planet_names(planets)));
}

// Column 39, between the windows, counts as outside, and so do the cells above and below the
// shorter hull window.
bool in_windows(int col, int row) {
    return (col >= 8 && col <= 38 && row >= 3 && row <= 24) || (col >= 40 && col <= 76 && row >= 6 && row <= 18);
}

// `bytes` as the screen shows them, padded with spaces to `width` cells.
std::string cells(const std::string& bytes, std::size_t width) {
    // Padding is counted on the code page bytes, one per cell, because a glyph can take up to
    // three bytes once it is UTF-8. bytes must not be longer than width: the subtraction is
    // unsigned and would wrap to a huge count.
    return cp437_to_utf8(bytes) + std::string(width - bytes.size(), ' ');
}

// A glyph is a UTF-8 string of several bytes, so the constructor that repeats a single char cannot
// be used.
std::string repeat(const char* glyph, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += glyph;
    return s;
}

// The ship window with `lines` from row 4 down, each starting at column 10.
std::vector<std::string> ship_picture(const std::vector<std::string>& lines) {
    // 29 cells between two corners make the 31 columns 8 to 38; an inner row has 2 + 28 + 1. With
    // 20 inner rows and two frame rows this gives the 22 rows 3 to 24. Lines that are not given
    // are expected blank.
    std::vector<std::string> rows{"╒" + repeat("═", 29) + "╕"};
    for (std::size_t i = 0; i < 20; ++i) rows.push_back("│ " + cells(i < lines.size() ? lines[i] : "", 28) + "│");
    rows.push_back("╘" + repeat("═", 29) + "╛");
    return rows;
}

// The hull window with `lines` from row 7 down, each starting at column 42.
std::vector<std::string> hull_picture(const std::vector<std::string>& lines) {
    // 35 cells between two corners make the 37 columns 40 to 76, and 11 inner rows with the frame
    // make the 13 rows 6 to 18.
    std::vector<std::string> rows{"┌" + repeat("─", 35) + "┐"};
    for (std::size_t i = 0; i < 11; ++i) rows.push_back("│ " + cells(i < lines.size() ? lines[i] : "", 34) + "│");
    rows.push_back("└" + repeat("─", 35) + "┘");
    return rows;
}

// Gives the form row_attrs is compared in: one attribute per cell with single spaces between, such
// as "1F 1F 1F". For n of 0 the result is empty.
std::string attr_run(const char* attr, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += (s.empty() ? "" : " ") + std::string(attr);
    return s;
}

// The hull window's attributes: blue frame and inside, each line's own cells light cyan,
// the race name (row 7) in the ship window's black on cyan.
std::vector<std::string> hull_attr_picture(const std::vector<std::string>& lines) {
    std::vector<std::string> rows{attr_run("1F", 37)};
    for (std::size_t i = 0; i < 11; ++i) {
        // Counted in code page bytes, so it equals the number of cells the text covers, control
        // bytes included.
        const std::size_t n = i < lines.size() ? lines[i].size() : 0;
        const char* text = i == 0 ? "30" : "1B";
        std::string row = attr_run("1F", 2);
        // An empty run would still add its separating space and break the comparison, so a blank
        // line skips it. For "Privateer" the row is 2 cells of 1F, 9 of 30 and 35 - 9 = 26 of 1F,
        // 37 in all.
        if (n > 0) row += " " + attr_run(text, n);
        row += " " + attr_run("1F", 35 - n);
        rows.push_back(row);
    }
    rows.push_back(attr_run("1F", 37));
    return rows;
}

std::vector<std::string> hull_lines(const std::string& race, const std::string& name, const std::string& hull,
                                    const std::vector<std::string>& figures) {
    // Race, name and hull take rows 7 to 9, row 10 stays blank, and the six figures follow on rows
    // 11 to 16.
    std::vector<std::string> lines{race, name, hull, ""};
    lines.insert(lines.end(), figures.begin(), figures.end());
    return lines;
}

// The six numbers SetUp() stores in hull_spec[14], in the same order.
const std::vector<std::string> freighter_figures{"Fuel Capacity 600", "Hull mass 180", "Cargo bays 1200",
                                                 "Fighter bays 0",    "Torpedo bays 2", "Beam weapons 4"};

// Gives each test a headless screen painted with a known page, a Book and a temporary directory
// for the star map files. A test writes the map, fills an entry, calls open() and compares what
// was seen with the pictures built above; expect_page_back() then checks what the closed window
// left behind.
class InfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // old_dir is a global that outlives the fixture. It is pointed at the directory where the
        // tests write the star map, and TearDown() puts it back so that no later test uses a
        // directory that is gone.
        saved_old_dir_ = old_dir;
        old_dir = dir.path();
        // Must come before paint_page(), which draws on the terminal chosen here.
        terminal = &use_headless_terminal();
        paint_page();
        book.cur_page = 3;
        // A ship's hull number counts from 1 and the tables from 0, so this is hull 15, the one
        // most of the test ships have.
        std::snprintf(book.hull_name[14], sizeof book.hull_name[14], "%s", "Starfreighter");
        book.hull_spec[14] = {600, 180, 1200, 0, 2, 4};
    }
    void TearDown() override { old_dir = saved_old_dir_; }

    // Something different in every cell, and the key loop's state as it leaves it.
    void paint_page() {
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 80; ++col) {
                // The characters run from '!' (33) to 'z' (122), so none is a blank. A step of one
                // column changes the character by 7 and a step of one row by 3, modulo 90, so a
                // page put back one cell off would not match.
                put_cell(col, row, static_cast<std::uint8_t>('!' + (col * 7 + row * 3) % 90),
                         static_cast<std::uint8_t>((col + row * 5) % 0x7F));
            }
        }
        textattr(0x0E);
        gotoxy(40, 25);
        // Taken last, so that the snapshot includes the attribute and the cursor position just
        // set.
        page = screen_state();
    }

    // Opens the window of `line`, closes it with the keys queued (a 'q' when none are),
    // and returns what it showed at the first key.
    OpenWindow open(int line) {
        OpenWindow seen;
        // The window waits for a key before it closes, so there has to be one in the queue. Keys a
        // test has queued itself are left as they are.
        if (terminal->keys_left() == 0) terminal->plain('q');
        // Only the first wait is recorded. Recording a second one would append its rows to the
        // same vectors and make the window look twice as tall.
        terminal->at_key = [&seen, first = true](const ScreenState&) mutable {
            if (!first) return;
            first = false;
            for (int row = 3; row <= 24; ++row) {
                seen.ship.push_back(row_text(row, 8, 38));
                seen.ship_attrs.push_back(row_attrs(row, 8, 38));
            }
            for (int row = 6; row <= 18; ++row) {
                seen.hull.push_back(row_text(row, 40, 76));
                seen.hull_attrs.push_back(row_attrs(row, 40, 76));
            }
            seen.state = screen_state();
        };
        book.Info(line);
        // The callback holds a reference to the local seen, so it is removed before this function
        // returns.
        terminal->at_key = nullptr;
        return seen;
    }

    // Cells outside both windows that the open window changed, as "col,row".
    std::vector<std::string> changed_outside(const OpenWindow& seen) const {
        std::vector<std::string> changed;
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 80; ++col) {
                // page has to be the screen as it was just before the window opened; a test that
                // changes the screen or the cursor after SetUp() takes it again.
                const bool same = seen.state.char_at(col, row) == page.char_at(col, row) &&
                                  seen.state.attr_at(col, row) == page.attr_at(col, row);
                if (!in_windows(col, row) && !same) changed.push_back(std::to_string(col) + "," + std::to_string(row));
            }
        }
        return changed;
    }

    void expect_page_back() const {
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(page)) << "the page is not restored";
        // Closing the window leaves attribute 2 and not the 0x0E that was set before, so the
        // attribute is checked apart from the cells.
        EXPECT_EQ(screen_state().attribute, 0x02);
    }

    TempDir dir;
    // Set in SetUp() and not owned here.
    HeadlessTerminal* terminal = nullptr;
    Book book{no_files};
    ScreenState page;

private:
    std::string saved_old_dir_;
};

struct ShipCase {
    const char* name;
    ship_entry ship;
    // Numbered from 1 in this order; the expected list rows show these numbers.
    std::vector<MapPlanet> planets;
    std::vector<std::string> ship_lines;  // rows 4..23
    std::vector<std::string> hull_lines;  // rows 7..17
};

ship_entry ship_of(std::int16_t x, std::int16_t y, std::int16_t heading, std::int16_t warp, std::int16_t current,
                   std::int16_t mass, std::int16_t owner, const char* name, std::int16_t hull) {
    ship_entry e;
    e.x = x;
    e.y = y;
    e.heading = heading;
    e.warp = warp;
    e.current = current;
    e.mass = mass;
    e.owner = owner;
    e.hull = hull;
    // Cuts a name that is too long and always ends it with a zero; unterminated_name() gets round
    // this on purpose.
    std::snprintf(e.name, sizeof e.name, "%s", name);
    return e;
}

class ShipWindowTest : public InfoTest, public ::testing::WithParamInterface<ShipCase> {};

TEST_P(ShipWindowTest, ShowsTheWholeWindowAndPutsThePageBack) {
    const ShipCase& c = GetParam();
    write_star_map(dir.path(), c.planets);
    book.entry_on_line(7) = c.ship;

    const OpenWindow seen = open(7);

    EXPECT_EQ(seen.ship, ship_picture(c.ship_lines));
    EXPECT_EQ(seen.hull, hull_picture(c.hull_lines));
    // The ship window has one attribute throughout, frame and text alike, unlike the hull window,
    // where it depends on the line.
    for (const std::string& attrs : seen.ship_attrs) EXPECT_EQ(attrs, attr_run("30", 31));
    EXPECT_EQ(seen.hull_attrs, hull_attr_picture(c.hull_lines));
    EXPECT_EQ(changed_outside(seen), std::vector<std::string>{});
    expect_page_back();
}

// The distances set the bounds of the list: a planet 81 away (2281 - 2200) is listed, one 99 away
// (-340 to -439) is not. Where two planets share the ship's place, the location line names the
// later one, New Harbor, while the list shows both. Negative coordinates are measured like the
// others.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShipWindowTest,
    ::testing::Values(
        ShipCase{"own_ship",
                 ship_of(1500, 2200, -1, 7, 1, 120, 5, "Night Heron", 15),
                 {{1550, 2250, 0, "Arcturus Gate"}, {1700, 2200, 0, "Far Reach"}, {1500, 2281, 0, "Cinder"}},
                 {"Mass of ship 120", "Located at 1500,2200", "In deep space", "Data is current",
                  "Heading ??? warp 7", "Planets one jump away:", "", "1 Arcturus Gate", "3 Cinder"},
                 hull_lines("Privateer", "Night Heron", "Starfreighter", freighter_figures)},
        ShipCase{"sighted_on_shared_planet",
                 ship_of(800, 900, 135, 9, 1, 2400, 7, "Glass Choir", 15),
                 {{800, 900, 0, "Old Harbor"}, {2000, 2000, 0, "Mirel"}, {800, 900, 0, "New Harbor"}},
                 {"Mass of ship 2400", "Located at 800,900", "New Harbor", "Data is current", "Heading 135 warp 9",
                  "Planets one jump away:", "", "1 Old Harbor", "3 New Harbor"},
                 hull_lines("Crystalline", "Glass Choir", "Starfreighter", freighter_figures)},
        ShipCase{"stale",
                 ship_of(-120, -340, 270, 4, 0, 95, 11, "Drifter", 15),
                 {{-100, -300, 0, "Kessel Deep"}, {-120, -439, 0, "Noor"}},
                 {"Mass of ship 95", "Located at -120,-340", "In deep space", "Data is stale", "Heading 270 warp 4",
                  "Planets one jump away:", "", "1 Kessel Deep"},
                 hull_lines("Colonies", "Drifter", "Starfreighter", freighter_figures)},
        // The short files leave records past their end zero, at the ship's (0, 0).
        ShipCase{"no_planet_in_range",
                 ship_of(0, 0, 90, 0, 1, 10, 1, "Lone Wolf", 15),
                 {{400, 0, 0, "Brim"}, {0, -300, 0, "Quell"}, {2500, 2500, 0, "Ostra"}},
                 {"Mass of ship 10", "Located at 0,0", "In deep space", "Data is current", "Heading 90 warp 0",
                  "Planets one jump away:"},
                 hull_lines("Federation", "Lone Wolf", "Starfreighter", freighter_figures)}),
    testing::case_name);

// Only the right-hand window is compared cell by cell here; for the ship window these cases check
// just that nothing is drawn outside it and that the page comes back.
struct HullCase {
    const char* name;
    ship_entry ship;
    std::vector<std::string> hull_lines;
};

class HullWindowTest : public InfoTest, public ::testing::WithParamInterface<HullCase> {};

// Values a damaged database may hold: never read outside a table, never drawn outside
// the window.
TEST_P(HullWindowTest, ShowsPlaceholdersAndStaysInsideItsFrame) {
    const HullCase& c = GetParam();
    // The only planet is far from the ships at (10, 10), so the planet list plays no part.
    write_star_map(dir.path(), {{5000, 5000, 0, "Yonder"}});
    // This is hull 16. The name has 39 characters and the window has room for 34, so the picture
    // expects it to end in "Assault Ca".
    std::snprintf(book.hull_name[15], sizeof book.hull_name[15], "%s", "Experimental Long Range Assault Carrier");
    // Six different values, so a figure shown beside the wrong label would be noticed.
    book.hull_spec[15] = {1, 2, 3, 4, 5, 6};
    book.entry_on_line(20) = c.ship;

    const OpenWindow seen = open(20);

    EXPECT_EQ(seen.hull, hull_picture(c.hull_lines));
    EXPECT_EQ(seen.hull_attrs, hull_attr_picture(c.hull_lines));
    EXPECT_EQ(changed_outside(seen), std::vector<std::string>{});
    expect_page_back();
}

ship_entry unterminated_name() {
    ship_entry e = ship_of(10, 10, 45, 6, 1, 300, 12, "", 200);
    // Copies the 20 letters without the literal's closing zero, over the zero that ship_of() had
    // written. The window must show these 20 and not read on into the next field.
    std::memcpy(e.name, "ABCDEFGHIJKLMNOPQRST", 20);
    return e;
}

// For a hull number outside the table, every figure is a question mark.
const std::vector<std::string> unknown_figures{"Fuel Capacity ?", "Hull mass ?",    "Cargo bays ?",
                                               "Fighter bays ?",  "Torpedo bays ?", "Beam weapons ?"};

// Numbers with no entry are shown as they are, "race 12" or "hull 200". Hull 0 matters because
// taking 1 from it would index before the table. The four control bytes in the last name take one
// cell each, so that name covers 3 + 4 + 4 = 11 cells instead of moving the cursor.
INSTANTIATE_TEST_SUITE_P(
    Cases, HullWindowTest,
    ::testing::Values(
        HullCase{"unknown_race_and_hull_unterminated_name", unterminated_name(),
                 hull_lines("race 12", "ABCDEFGHIJKLMNOPQRST", "hull 200", unknown_figures)},
        HullCase{"race_and_hull_zero", ship_of(10, 10, -1, 0, 1, 1, 0, "Ghost", 0),
                 hull_lines("race 0", "Ghost", "hull 0", unknown_figures)},
        HullCase{"hull_name_cut_at_the_frame", ship_of(10, 10, -1, 0, 1, 1, 3, "Talon", 16),
                 hull_lines("Birdmen", "Talon", "Experimental Long Range Assault Ca",
                            {"Fuel Capacity 1", "Hull mass 2", "Cargo bays 3", "Fighter bays 4", "Torpedo bays 5",
                             "Beam weapons 6"})},
        HullCase{"control_bytes_in_name_drawn_as_glyphs", ship_of(10, 10, -1, 0, 1, 1, 9, "Bad\n\r\a\bName", 15),
                 hull_lines("Robot", "Bad\n\r\a\bName", "Starfreighter", freighter_figures)}),
    testing::case_name);

struct CrowdCase {
    const char* name;
    int in_range;
    std::vector<std::string> rows_21_to_23;
};

class CrowdedRangeTest : public InfoTest, public ::testing::WithParamInterface<CrowdCase> {};

// Planets alternate in and out of range, so the list shows planet numbers, not counts.
TEST_P(CrowdedRangeTest, ListFillsRows11To23AndCountsTheRest) {
    const CrowdCase& c = GetParam();
    std::vector<MapPlanet> planets;
    // Odd planets lie n away from the ship and even ones 200 away. With 13 in range there are 26
    // planets and the listed ones are 1, 3, 5 up to 25. The farthest near planet, in the case of
    // thirty, is 59 away and so still in range.
    for (int n = 1; n <= 2 * c.in_range; ++n) {
        const bool near = n % 2 == 1;
        planets.push_back({static_cast<std::int16_t>(near ? 3000 + n : 3200), 3000, 0, "World " + std::to_string(n)});
    }
    write_star_map(dir.path(), planets);
    book.entry_on_line(1) = ship_of(3000, 3000, 10, 5, 1, 50, 2, "Scout", 15);

    const OpenWindow seen = open(1);

    const std::vector<std::string> full = ship_picture({});
    // seen.ship starts at row 3, so index 8 is row 11, where the list begins; index 18 below is
    // row 21.
    EXPECT_EQ(seen.ship[8], "│ " + cells("1 World 1", 28) + "│");  // row 11
    EXPECT_EQ(seen.ship[9], "│ " + cells("3 World 3", 28) + "│");
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen.ship[18 + i], "│ " + cells(c.rows_21_to_23[i], 28) + "│") << "row " << 21 + i;
    }
    // The list must stop at row 23 and leave the frame on row 24 whole.
    EXPECT_EQ(seen.ship[21], full[21]);  // the bottom frame
    EXPECT_EQ(changed_outside(seen), std::vector<std::string>{});
    expect_page_back();
}

// Rows 11 to 23 hold 13 planets. From the fourteenth on, the last row turns into the count,
// leaving 12 planets listed, the twelfth being number 23: 14 - 12 gives "2 more" and 30 - 12 gives
// "18 more".
INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdedRangeTest,
    ::testing::Values(CrowdCase{"thirteen_all_listed", 13, {"21 World 21", "23 World 23", "25 World 25"}},
                      CrowdCase{"fourteen", 14, {"21 World 21", "23 World 23", "...and 2 more"}},
                      CrowdCase{"thirty", 30, {"21 World 21", "23 World 23", "...and 18 more"}}),
    testing::case_name);

struct MissingCase {
    const char* name;
    // Deleted after both files were written, so a file that is not named here is present and
    // valid.
    std::vector<const char*> removed;
    int cursor_col, cursor_row;        // where an earlier operation left the cursor
    // One entry for each missing file, xyplan.dat before planet.nm.
    std::vector<std::string> message;  // the list rows from row 11 down
};

class MissingStarMapTest : public InfoTest, public ::testing::WithParamInterface<MissingCase> {};

// The message takes the rows that the empty planet list leaves free, one file a row,
// wherever the cursor stood: nothing outside the two windows changes.
TEST_P(MissingStarMapTest, MessageOnTheListRowsAndTheWindowGoesOnWithoutPlanets) {
    const MissingCase& c = GetParam();
    // Harbor lies exactly where the ship is, yet the window must say "In deep space" and list
    // nothing: with either file missing, no planet is used at all.
    write_star_map(dir.path(), {{700, 700, 0, "Harbor"}, {720, 700, 0, "Nearby"}});
    for (const char* name : c.removed) std::remove(dir.file(name).c_str());
    gotoxy(c.cursor_col, c.cursor_row);
    // The cursor has moved since SetUp(), so the snapshot the later checks compare with is taken
    // again.
    page = screen_state();
    book.entry_on_line(3) = ship_of(700, 700, 30, 8, 1, 200, 4, "Iron Fist", 15);

    ::testing::internal::CaptureStdout();
    const OpenWindow seen = open(3);
    // The message belongs in the window alone; one printed to standard output would disturb a real
    // terminal, so that stream must stay empty.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    // Seven lines fill rows 4 to 10, the last of them blank, so the message starts on row 11.
    std::vector<std::string> lines = {"Mass of ship 200", "Located at 700,700", "In deep space", "Data is current",
                                      "Heading 30 warp 8", "Planets one jump away:", ""};
    lines.insert(lines.end(), c.message.begin(), c.message.end());
    EXPECT_EQ(seen.ship, ship_picture(lines));
    EXPECT_TRUE(changed_outside(seen).empty());
    expect_page_back();
}

const std::vector<std::string> both_missing = {"can't find xyplan.dat", "can't find planet.nm"};

// The cursor positions are those where a message written at the cursor would do harm. From column
// 66 the 21 characters of "can't find xyplan.dat" would need column 86 on a screen of 80, and
// writing in the last cell can scroll the whole page.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingStarMapTest,
    ::testing::Values(MissingCase{"xyplan", {"xyplan.dat"}, 40, 25, {"can't find xyplan.dat"}},
                      MissingCase{"names", {"planet.nm"}, 40, 25, {"can't find planet.nm"}},
                      MissingCase{"both", {"xyplan.dat", "planet.nm"}, 30, 25, both_missing},
                      // After a note of 50 characters.
                      MissingCase{"both_after_a_long_note", {"xyplan.dat", "planet.nm"}, 66, 25, both_missing},
                      MissingCase{"both_cursor_in_the_ship_window", {"xyplan.dat", "planet.nm"}, 32, 9, both_missing},
                      MissingCase{"both_cursor_in_the_hull_window", {"xyplan.dat", "planet.nm"}, 50, 12, both_missing},
                      MissingCase{"both_cursor_on_the_last_cell", {"xyplan.dat", "planet.nm"}, 80, 25, both_missing}),
    testing::case_name);

TEST_F(InfoTest, ExtendedKeyClosesWithBothCodesUsedAndAttribute2Follows) {
    write_star_map(dir.path(), {{1, 1, 0, "Dot"}});
    book.entry_on_line(5) = ship_of(1, 1, -1, 3, 1, 40, 6, "Borg Cube", 15);
    // An extended key arrives as two codes, a zero and then the scan code. Closing the window must
    // take both, or the second would be read as the next key.
    terminal->extended(scan::down);
    terminal->plain('x');

    open(5);

    expect_page_back();
    // The 'x' queued behind the Down key is still there, so the window took no more than the one
    // key that closed it.
    EXPECT_EQ(getch(), 'x');  // not the scan code of Down
    // Text written afterwards, with no attribute set in between, must come out in the attribute
    // the window left.
    gotoxy(1, 1);
    cprintf("after");
    EXPECT_EQ(cell_attr(1, 1), 0x02);
}

// An empty slot, and a ship known only from a position report.
TEST_F(InfoTest, HeadingZeroOpensNothing) {
    write_star_map(dir.path(), {{1, 1, 0, "Dot"}});
    ship_entry position_only = ship_of(1, 1, 0, 0, 1, 80, 0, "", 0);
    book.entry_on_line(2) = position_only;

    for (int line : {1, 2}) {
        // Called directly and not through open(), which would queue a key and so hide a window
        // that waits for one.
        book.Info(line);
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(page)) << "line " << line;
        // The attribute from before the call stays, not the 2 that a closed window leaves.
        EXPECT_EQ(screen_state().attribute, 0x0E);
        EXPECT_EQ(wherex(), 40);
        EXPECT_EQ(wherey(), 25);
        // Nothing was ever presented on the terminal, so the call returned without stopping for a
        // key.
        EXPECT_EQ(terminal->presents(), 0u) << "waited for a key";
    }
}

}  // namespace
}  // namespace vexlor
