// The page view: the empty page's image, a page of ships over it, page turns, the cursor
// line, the bar and the notes row, compared cell by cell.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "views/page_view.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using testing::row_attrs;
using testing::row_text;

// The glyph count is passed in because size() counts bytes, and a box-drawing character takes
// three in UTF-8. A row of 78 glyphs gets two blanks. The count must not exceed 80: a negative
// difference would turn into a huge string length.
std::string pad80(const std::string& utf8_row, int glyphs) { return utf8_row + std::string(80 - glyphs, ' '); }

// The empty page as drawn by hand: one picture line per row kind.
std::string expected_row_text(int row) {
    if (row == 1) return pad80("   ╒═════╤════════════╤═══════════════════════════════╤══════════════════════╕", 78);
    if (row == 2) return pad80("   │ ID #│  Race      │  Ship Type                    │  Ship Name           │", 78);
    if (row == 3) return pad80("   ╞═════╪════════════╪═══════════════════════════════╪══════════════════════╡", 78);
    if (row == 24) return pad80("   ╘═════╧════════════╧═══════════════════════════════╧══════════════════════╛", 78);
    if (row == 25) return pad80("   Ship Notes:", 14);
    // Rows 4 to 23, the twenty ship lines, end up here.
    return pad80("   │     │            │                               │                      │", 78);
}

// Attributes as inclusive ranges: rows first..last, columns from..to.
struct AttrRange {
    int first_row, last_row, from, to, attr;
};
// The ranges must cover each of the 80 by 25 cells exactly once. expected_attrs reports an overlap
// and the template test reports a gap, so when a range is split or moved its neighbours have to be
// adjusted with it.
constexpr AttrRange template_attrs[] = {
    {1, 1, 1, 1, 0x07},    {1, 1, 2, 3, 0x0F},    {1, 1, 4, 80, 0x07},   {2, 2, 1, 3, 0x0F},
    {2, 2, 4, 4, 0x07},    {2, 2, 5, 9, 0x0E},    {2, 2, 10, 12, 0x07},  {2, 2, 13, 17, 0x0E},
    {2, 2, 18, 25, 0x07},  {2, 2, 26, 37, 0x0E},  {2, 2, 38, 57, 0x07},  {2, 2, 58, 67, 0x0E},
    {2, 2, 68, 80, 0x07},  {3, 3, 1, 2, 0x0F},    {3, 3, 3, 3, 0x0E},    {3, 3, 4, 80, 0x07},
    {4, 24, 1, 3, 0x0F},   {4, 24, 4, 80, 0x07},  {25, 25, 1, 3, 0x0F},  {25, 25, 4, 14, 0x0B},
    {25, 25, 15, 15, 0x0E}, {25, 25, 16, 80, 0x0F},
};

// Rows and columns count from 1 as on the screen, so index 0 stays unused in both directions. The
// value -1 marks a cell that no range has claimed yet.
std::array<std::array<int, 81>, 26> expected_attrs() {
    std::array<std::array<int, 81>, 26> grid{};
    for (auto& row : grid) row.fill(-1);
    for (const AttrRange& r : template_attrs) {
        for (int row = r.first_row; row <= r.last_row; ++row) {
            for (int col = r.from; col <= r.to; ++col) {
                // EXPECT is needed here, since the ASSERT macros return without a value and would
                // not compile in a function that returns the grid.
                EXPECT_EQ(grid[row][col], -1) << "range table overlaps at " << col << "," << row;
                grid[row][col] = r.attr;
            }
        }
    }
    return grid;
}

TEST(PageTemplateTest, MatchesTheDrawnPageCellForCell) {
    use_headless_terminal();
    // The template goes to the screen directly, without a Book, so a failure here points to the
    // template data or the cell output and not to ShowPage.
    put_cells(1, 1, page_template.data(), screen_cells);
    const auto attrs = expected_attrs();
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(row_text(row), expected_row_text(row)) << "row " << row;
        for (int col = 1; col <= 80; ++col) {
            ASSERT_NE(attrs[row][col], -1) << "range table misses " << col << "," << row;
            EXPECT_EQ(cell_attr(col, row), attrs[row][col]) << "column " << col << ", row " << row;
        }
    }
}

// A book whose page 2 holds one line of every kind the page view tells apart.
class PageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        keys = &use_headless_terminal();
        std::strcpy(book.hull_name[0], "Small Scout");
        std::strcpy(book.hull_name[104], "Heavy Hauler Mark Twelve");
        book.cur_page = 2;
        put(1, {.owner = 2, .seen = 1, .hull = 1}, "Quick Fox");
        put(2, {.owner = 11, .seen = 0, .hull = 105}, "Old Timer");
        put(4, {.owner = 12, .seen = 1, .hull = 200}, "Stranger");
        put(5, {.owner = 3, .seen = 0, .hull = 0}, "No Hull");
        put(6, {.owner = -1, .seen = 1, .hull = 1}, "Hidden");
        put(7, {.owner = 1, .seen = 1, .hull = 1}, "");
        // Fills the name to its last byte with no terminator, so drawing has to stop at the
        // field's size.
        std::memset(book.entry_on_line(7).name, 'Z', sizeof book.entry_on_line(7).name);
        // These bytes would clear the screen or move the cursor if they were interpreted. The test
        // expects each of them as a character in its own cell.
        put(8, {.owner = 1, .seen = 0, .hull = 1}, "\x1b[2J\n\r\b");
    }

    struct Fields {
        std::int16_t owner;
        std::int16_t seen;
        std::int16_t hull;
    };
    // Sets just the fields that the page view tests depend on. The name is copied with its
    // terminator, so it must be shorter than the name field.
    void put(int line, Fields f, const char* name) {
        ship_entry& e = book.entry_on_line(line);
        e.owner = f.owner, e.seen = f.seen, e.hull = f.hull;
        std::strcpy(e.name, name);
    }

    HeadlessTerminal* keys = nullptr;
    Book book{no_files};
};

// Every cell of row `row` outside the given column ranges is the template's.
void expect_template_except(int row, std::vector<std::pair<int, int>> drawn) {
    // Checks both halves of a cell: the template stores the character byte first and the attribute
    // byte right after it, hence the + 1 below. The ranges in drawn are inclusive and may overlap.
    for (int col = 1; col <= 80; ++col) {
        bool inside = false;
        for (auto [from, to] : drawn) inside = inside || (col >= from && col <= to);
        if (inside) continue;
        EXPECT_EQ(cell_char(col, row), page_template[cell_offset(col, row)]) << col << "," << row;
        EXPECT_EQ(cell_attr(col, row), page_template[cell_offset(col, row) + 1]) << col << "," << row;
    }
}

struct Field {
    int col;
    std::string bytes;  // as stored in the cells, code page 437
};

// The expected colour follows the seen field: 0x0F when it is 1 and 0x02 when it is 0, even on a
// line that shows nothing but its number.
struct LineCase {
    int line;
    int colour;
    std::vector<Field> fields;  // everything else on the row is the template's
};

TEST_F(PageViewTest, ShowPageDrawsEachKindOfLineOverTheTemplate) {
    for (int row = 1; row <= 25; ++row) {  // leftovers that the page must wipe out
        gotoxy(1, row);
        textattr(0x4E);
        // The bottom row gets 79 characters, because writing its last column would scroll the
        // screen and shift the leftovers up.
        cprintf("%s", std::string(row == 25 ? 79 : 80, '@').c_str());
    }
    book.ShowPage();
    const std::vector<LineCase> cases = {
        {1, 0x0F, {{5, "21"}, {11, "Lizard"}, {24, "Small Scout"}, {56, "Quick Fox"}}},
        {2, 0x02, {{5, "22"}, {11, "Colonies"}, {24, "Heavy Hauler Mark Twelve"}, {56, "Old Timer"}}},
        {3, 0x02, {{5, "23"}}},
        {4, 0x0F, {{5, "24"}, {11, "race 12"}, {24, "hull 200"}, {56, "Stranger"}}},
        {5, 0x02, {{5, "25"}, {11, "Birdmen"}, {24, "hull 0"}, {56, "No Hull"}}},
        {6, 0x0F, {{5, "26"}}},
        {7, 0x0F, {{5, "27"}, {11, "Federation"}, {24, "Small Scout"}, {56, std::string(20, 'Z')}}},
        {8, 0x02, {{5, "28"}, {11, "Federation"}, {24, "Small Scout"}, {56, "\x1b[2J\n\r\b"}}},
    };
    for (const LineCase& c : cases) {
        const int row = c.line + 3;
        std::vector<std::pair<int, int>> drawn;
        for (const Field& f : c.fields) {
            // One byte is one column in code page 437, so the size gives the width: "21" at column
            // 5 ends at column 6.
            const int last = f.col + static_cast<int>(f.bytes.size()) - 1;
            drawn.emplace_back(f.col, last);
            for (int col = f.col; col <= last; ++col) {
                EXPECT_EQ(cell_char(col, row), static_cast<std::uint8_t>(f.bytes[static_cast<std::size_t>(col - f.col)]))
                    << col << "," << row;
                EXPECT_EQ(cell_attr(col, row), c.colour) << col << "," << row;
            }
        }
        expect_template_except(row, drawn);
    }
    for (int row : {1, 2, 3, 12, 23, 24, 25}) expect_template_except(row, {{5, 7}});
}

// Page 25 starts at slot (25 - 1) * 20 + 1 = 481 and ends at 500. Three digits fill columns 5 to 7
// completely, which makes this the widest number the column has to hold.
TEST_F(PageViewTest, EveryLineShowsItsSlotNumberEvenOnAnEmptyPage) {
    book.cur_page = 25;
    book.ShowPage();
    EXPECT_EQ(row_text(4, 5, 9), "481  ");
    EXPECT_EQ(row_text(23, 5, 9), "500  ");
    EXPECT_EQ(row_attrs(23, 5, 7), "02 02 02");
}

struct TurnCase {
    int page, direction, expected_page;
    bool redraws;
};

// Direction 0 redraws the current page. A step larger than one is refused even where the target
// exists: 3 by 2 stays on page 3 and does not go to 5. A refused turn must leave the screen alone
// as well as the page number.
TEST_F(PageViewTest, TurnPageMovesWithinOneToTwentyFiveAndDrawsOnlyWhenItActs) {
    const TurnCase cases[] = {
        {1, -1, 1, false}, {25, 1, 25, false}, {3, -1, 2, true}, {3, 1, 4, true},
        {1, 1, 2, true},   {25, -1, 24, true}, {3, 0, 3, true},  {25, 0, 25, true},
        {3, 2, 3, false},  {3, -2, 3, false},  {3, -20, 3, false}, {3, 25, 3, false},
    };
    for (const TurnCase& c : cases) {
        book.cur_page = static_cast<std::int16_t>(c.page);
        book.cur_line = 7;
        clrscr();
        // A marker on a cell that is blank on all the pages drawn here: if it is gone, the page
        // was redrawn. Column 40 of row 10 lies in the ship type field, beyond the end of "Small
        // Scout" on page 2.
        put_cell(40, 10, 'X', 0x4E);
        book.TurnPage(c.direction);
        EXPECT_EQ(book.cur_page, c.expected_page) << c.page << " by " << c.direction;
        EXPECT_EQ(book.cur_line, 7) << c.page << " by " << c.direction;
        EXPECT_EQ(cell_char(40, 10) != 'X', c.redraws) << c.page << " by " << c.direction;
        if (c.redraws) {
            // The number on the first line proves that the new page was drawn and not the old one
            // again: page 2 must start with 21.
            const std::string first = std::to_string((c.expected_page - 1) * 20 + 1);
            EXPECT_EQ(row_text(4, 5, 4 + static_cast<int>(first.size())), first);
        }
    }
}

TEST_F(PageViewTest, ChangeTreatsMinusTwentyAndZeroAsCodesForTheLastAndFirstLine) {
    const std::array<int, 3> cases[] = {{7, -20, 20}, {20, -20, 20}, {7, 0, 1}, {1, 0, 1}, {7, -1, 6}, {7, 1, 8}, {19, 1, 20}};
    for (auto [start, step, expected] : cases) {
        book.cur_line = static_cast<std::int16_t>(start);
        book.Change(step);
        EXPECT_EQ(book.cur_line, expected) << start << " by " << step;
    }
}

// Builds the text that row_attrs gives for columns 5 to 77, two hex digits per cell with a blank
// between. Columns 10, 23 and 55 are the vertical rules between the fields, which keep 0x07 when
// the fields take the line's colour. Passing the same value twice describes the unbroken bar.
std::string attrs_of_span(std::uint8_t fields, std::uint8_t separators) {
    std::string s;
    for (int col = 5; col <= 77; ++col) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", (col == 10 || col == 23 || col == 55) ? separators : fields);
        s += (s.empty() ? "" : " ") + std::string(hex);
    }
    return s;
}

TEST_F(PageViewTest, TheBarRecoloursTwoRowsAndLeavesEachLineInItsOwnColour) {
    book.ShowPage();
    const std::string white_line = row_text(4), green_line = row_text(5);
    const std::string bar = attrs_of_span(0x13, 0x13);

    book.hilite(1, 1);
    EXPECT_EQ(row_attrs(4, 5, 77), bar);
    EXPECT_EQ(cell_attr(4, 4), 0x07);
    EXPECT_EQ(cell_attr(78, 4), 0x07);

    book.hilite(2, 1);  // off the white line onto the green one
    EXPECT_EQ(row_attrs(4, 5, 77), attrs_of_span(0x0F, 0x07));
    EXPECT_EQ(row_attrs(5, 5, 77), bar);
    book.hilite(3, 2);
    EXPECT_EQ(row_attrs(5, 5, 77), attrs_of_span(0x02, 0x07));
    EXPECT_EQ(row_attrs(6, 5, 77), bar);
    EXPECT_EQ(row_text(4), white_line);  // characters untouched throughout
    EXPECT_EQ(row_text(5), green_line);

    // With both lines the same the bar must remain. If the old line were recoloured after the new
    // one was lit, the bar would vanish here.
    book.hilite(3, 3);
    EXPECT_EQ(row_attrs(6, 5, 77), bar);
    for (int row : {1, 2, 3, 7, 23, 24, 25}) expect_template_except(row, {{5, 77}});
}

// The order of the cases matters: "short" follows a longer note once and a completely full field
// once, so any tail of the previous note would be seen.
TEST_F(PageViewTest, NotesRowShowsTheNoteUnderTheCursorLineAndNothingOfTheOneBefore) {
    std::strcpy(book.entry_on_line(1).notes, "A long note about this ship and its many travels");
    std::strcpy(book.entry_on_line(2).notes, "short");
    std::memset(book.entry_on_line(4).notes, 'D', sizeof book.entry_on_line(4).notes);  // no terminator
    book.ShowPage();
    const std::string blank(59, ' ');
    // Each cell takes three characters, "0E" and a blank, and the last one has no blank: 59 * 3 -
    // 1 = 176.
    const std::string yellow = attrs_of_span(0x0E, 0x0E).substr(0, 59 * 3 - 1);
    struct NoteCase {
        int line;
        std::string shown;
    };
    const NoteCase cases[] = {
        {1, "A long note about this ship and its many travels"}, {2, "short"}, {3, ""}, {4, std::string(59, 'D')}, {2, "short"},
    };
    for (const NoteCase& c : cases) {
        book.cur_line = static_cast<std::int16_t>(c.line);
        // An unrelated colour is set before each call, so UpdateNotes cannot pass by inheriting
        // the right one. It must also leave 0x02 behind as the current attribute.
        textattr(0x4E);
        book.UpdateNotes();
        // The note is padded to the 59 cells of the field. A shown text longer than 59 would make
        // substr throw.
        EXPECT_EQ(row_text(25, 16, 74), c.shown + blank.substr(c.shown.size())) << "line " << c.line;
        EXPECT_EQ(row_attrs(25, 16, 74), yellow) << "line " << c.line;
        expect_template_except(25, {{16, 74}});
        EXPECT_EQ(screen_state().attribute, 0x02);
    }
}

}  // namespace
}  // namespace vexlor
