// The console operations on the headless terminal: cell by cell.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "support/case_name.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using testing::row_text;

class ConsoleTest : public ::testing::Test {
protected:
    // Each test starts on a new headless terminal. The attribute is set before clrscr because
    // clearing fills the cells with the current one, and later checks expect untouched cells to
    // hold 0x07.
    void SetUp() override {
        keys = &use_headless_terminal();
        textattr(0x07);
        clrscr();
    }
    // Points to the terminal in use, which the fixture does not own; tests queue their key presses
    // through it.
    HeadlessTerminal* keys = nullptr;
};

TEST_F(ConsoleTest, CprintfWritesAtCursorInCurrentAttributeAndMovesOn) {
    gotoxy(5, 3);
    textattr(0x1B);
    // The text is 8 characters long and fills columns 5 to 12, so column 13 keeps the old
    // attribute and takes the cursor.
    cprintf("Mass %d", -12);
    EXPECT_EQ(row_text(3, 5, 13), "Mass -12 ");
    EXPECT_EQ(cell_attr(5, 3), 0x1B);
    EXPECT_EQ(cell_attr(12, 3), 0x1B);
    EXPECT_EQ(cell_attr(13, 3), 0x07);
    EXPECT_EQ(wherex(), 13);
    EXPECT_EQ(wherey(), 3);
}

TEST_F(ConsoleTest, GotoxyOffTheScreenIsIgnored) {
    gotoxy(10, 10);
    // One coordinate out of range is enough to drop the whole move: the cursor stays at 10,10 and
    // is not clamped to the edge.
    for (auto [col, row] : {std::pair{0, 5}, {81, 5}, {5, 0}, {5, 26}, {-1, -1}}) {
        gotoxy(col, row);
        EXPECT_EQ(wherex(), 10) << col << "," << row;
        EXPECT_EQ(wherey(), 10) << col << "," << row;
    }
}

TEST_F(ConsoleTest, CprintfWrapsPastColumn80AndScrollsPastRow25) {
    gotoxy(79, 1);
    // "a" and "b" take columns 79 and 80, and "c" goes on at column 1 of row 2.
    cprintf("abc");
    EXPECT_EQ(row_text(1, 79, 80), "ab");
    EXPECT_EQ(row_text(2, 1, 1), "c");
    EXPECT_EQ(wherex(), 2);

    // Text on row 24 serves as a marker: after one scroll it must stand on row 23.
    gotoxy(1, 24);
    cprintf("bottom");
    gotoxy(78, 25);
    textattr(0x30);
    cprintf("xyz");  // z fills the last cell: the cursor wraps and the screen moves up
    EXPECT_EQ(row_text(23, 1, 6), "bottom");
    EXPECT_EQ(row_text(24, 78, 80), "xyz");
    EXPECT_EQ(row_text(25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(cell_attr(80, 25), 0x30) << "the new row takes the current attribute";
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 25);
}

TEST_F(ConsoleTest, FormatControlsActButDataIsDrawnAsGlyphs) {
    gotoxy(10, 5);
    // "c" overwrites "b" at column 11, the return puts "d" in column 1, and the line feed goes
    // down from column 2, so "e" lands in column 2 of row 6.
    cprintf("ab\bc\rd\ne");  // backspace, carriage return, line feed in the format
    EXPECT_EQ(row_text(5, 1, 12), "d        ac ");
    EXPECT_EQ(row_text(6, 1, 3), " e ") << "line feed keeps the column";

    gotoxy(1, 10);
    // Passed as an argument, not as the format, so the ten bytes must fill columns 1 to 10 as
    // glyphs and leave the row unchanged.
    const char hostile[] = {'X', 27, '[', '2', 'J', 10, 13, 8, 7, 'Y', 0};
    cprintf("%s|%c", hostile, 10);
    EXPECT_EQ(cell_char(1, 10), 'X');
    EXPECT_EQ(cell_char(2, 10), 27);
    EXPECT_EQ(cell_char(6, 10), 10);
    EXPECT_EQ(cell_char(7, 10), 13);
    EXPECT_EQ(cell_char(8, 10), 8);
    EXPECT_EQ(cell_char(9, 10), 7);
    // The line feed given to %c is drawn too, as its glyph in column 12.
    EXPECT_EQ(row_text(10, 10, 12), "Y|◙");
    EXPECT_EQ(wherey(), 10);
}

TEST_F(ConsoleTest, ConversionsTakeWidthsAndPrecisionsAsPrintfDoes) {
    gotoxy(1, 2);
    cprintf("[%5d|%-4s|%*s|%.3s|%c%%]", 42, "ab", 3, "x", "abcdef", 'z');
    EXPECT_EQ(row_text(2, 1, 25), "[   42|ab  |  x|abc|z%]  ");
    gotoxy(1, 3);
    // 99 blanks and the digit start at column 1 of row 3. The first 80 fill that row, so the
    // digit, the 100th character, falls on column 20 of row 4.
    cprintf("%100d", 7);  // longer than any fixed buffer: wraps like any text
    EXPECT_EQ(cell_char(20, 4), '7');
    EXPECT_EQ(cell_char(19, 4), ' ');
}

TEST_F(ConsoleTest, ClrscrFillsWithAttributeAndHomesCursor) {
    cprintf("junk");
    textattr(0x1F);
    gotoxy(40, 12);
    clrscr();
    for (int row : {1, 25})
        for (int col : {1, 80}) {
            EXPECT_EQ(cell_char(col, row), ' ');
            EXPECT_EQ(cell_attr(col, row), 0x1F);
        }
    EXPECT_EQ(wherex(), 1);
    EXPECT_EQ(wherey(), 1);
}

TEST_F(ConsoleTest, GettextPuttextRoundTripAndBounds) {
    // Gives every row its own text and attribute, so a block copied from the wrong row would show.
    for (int row = 1; row <= 25; ++row) {
        gotoxy(1, row);
        textattr(row);
        cprintf("%02d", row);
    }
    std::array<std::uint8_t, screen_bytes> saved{};
    // Two columns by two rows, stored row by row as pairs of character and attribute. Row 24 takes
    // bytes 0 to 3 and row 25 bytes 4 to 7, so byte 6 is the "5" of "25".
    ASSERT_EQ(gettext(1, 24, 2, 25, saved.data()), 1);
    EXPECT_EQ(saved[0], '2');
    EXPECT_EQ(saved[1], 24);
    EXPECT_EQ(saved[6], '5');
    std::array<std::uint8_t, screen_bytes> whole{};
    ASSERT_EQ(gettext(1, 1, 80, 25, whole.data()), 1);
    // Overwrites the screen with something different, so the comparison below can succeed only if
    // puttext restored it.
    textattr(0x40);
    clrscr();
    ASSERT_EQ(puttext(1, 1, 80, 25, whole.data()), 1);
    EXPECT_EQ(std::memcmp(screen_state().cells.data(), whole.data(), screen_bytes), 0);
    // The four refused blocks are column 0, a column past 80, a left side beyond the right, and a
    // row past 25.
    EXPECT_EQ(gettext(0, 1, 5, 5, saved.data()), 0);
    EXPECT_EQ(gettext(1, 1, 81, 5, saved.data()), 0);
    EXPECT_EQ(puttext(5, 5, 4, 5, saved.data()), 0);
    EXPECT_EQ(puttext(1, 1, 80, 26, saved.data()), 0);
}

TEST_F(ConsoleTest, DirectCellWritesStopAtTheLastCell) {
    const std::array<std::uint8_t, 6> pairs = {'a', 0x11, 'b', 0x22, 'c', 0x33};
    // Cells run on into the next row elsewhere, but two fit here: the third pair is dropped at the
    // end of the screen.
    put_cells(79, 25, pairs.data(), 3);
    EXPECT_EQ(cell_char(79, 25), 'a');
    EXPECT_EQ(cell_attr(80, 25), 0x22);
    EXPECT_EQ(cell_char(1, 1), ' ') << "nothing wraps to the top";
    gotoxy(3, 3);
    put_cells(1, 2, pairs.data(), 1);
    EXPECT_EQ(wherex(), 3) << "the cursor does not move";
}

// One call of put_text on row 4 and what it must leave there; width may be zero or negative, which
// writes nothing.
struct PutTextCase {
    const char* name;
    int col, width;
    const char* text;
    const char* row_after;  // columns 71..80 of row 4 afterwards; row 4 holds "0123456789" there first
};

// The text is cut to its width and at column 80, cells past it keep what they held, and
// control codes are glyphs; the cursor never moves.
TEST_F(ConsoleTest, PutTextCutsToItsWidthAndStopsAtColumn80) {
    const PutTextCase cases[] = {
        {"shorter than the width", 72, 5, "ab", "0ab3456789"},
        {"cut to the width", 72, 3, "abcdef", "0abc456789"},
        {"cut at column 80", 78, 10, "abcdef", "0123456abc"},
        {"no width", 72, 0, "abc", "0123456789"},
        {"a negative width", 72, -4, "abc", "0123456789"},
    };
    for (const PutTextCase& c : cases) {
        // Rewrites the row for each case, since the case before has changed it, and then parks the
        // cursor where a stray move would show.
        gotoxy(71, 4);
        textattr(0x07);
        cprintf("0123456789");
        gotoxy(3, 9);
        put_text(c.col, 4, c.text, c.width, 0x4E);
        EXPECT_EQ(row_text(4, 71, 80), c.row_after) << c.name;
        EXPECT_EQ(cell_attr(c.col, 4), c.width > 0 ? 0x4E : 0x07) << c.name;
        EXPECT_EQ(cell_char(1, 5), ' ') << c.name << ": nothing wraps";
        EXPECT_EQ(wherex(), 3) << c.name;
        EXPECT_EQ(wherey(), 9) << c.name;
    }
    put_text(78, 4, "\n\r\x1b", 3, 0x4E);  // control codes are glyphs, in place
    EXPECT_EQ(cell_char(78, 4), '\n');
    EXPECT_EQ(cell_char(80, 4), 0x1B);
    EXPECT_EQ(wherex(), 3);
    put_text(1, 26, "off the screen", 10, 0x4E);  // dropped
    // The single character would stand in column 0, so nothing of it reaches column 1.
    put_text(0, 1, "x", 1, 0x4E);
    EXPECT_EQ(cell_char(1, 1), ' ');
    // "x" and "y" fall on columns -1 and 0, which leaves "a" on column 1 and "b" on column 2.
    put_text(-1, 2, "xyab", 4, 0x4E);  // what lies left of column 1 is dropped, the rest stays in place
    EXPECT_EQ(row_text(2, 1, 3), "ab ");
}

TEST_F(ConsoleTest, BlankRowBlanksTheWholeRowInItsAttribute) {
    gotoxy(1, 6);
    cprintf("text on row six");
    blank_row(6, 0x1F);
    EXPECT_EQ(row_text(6, 1, 80), std::string(80, ' '));
    EXPECT_EQ(cell_attr(1, 6), 0x1F);
    EXPECT_EQ(cell_attr(80, 6), 0x1F);
    // The row below keeps its attribute, so the fill stopped after 80 cells.
    EXPECT_EQ(cell_attr(1, 7), 0x07);
    blank_row(0, 0x1F);  // no such row: nothing happens
    blank_row(26, 0x1F);
}

// Every write to the cells stamps the rows it wrote, and only those: a terminal that
// keeps the stamps of the rows it shows looks at no other row.
struct StampCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they reach
    // the screen through the console functions.
    void (*write)();
    int first, last;  // the rows (1-based) whose stamps move; 0 and 0 for none
};

class RowStamps : public ConsoleTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(RowStamps, MoveForTheRowsWrittenOnly) {
    const StampCase& c = GetParam();
    // A copy, not a reference: the write below changes the stamps it is compared with.
    const auto before = screen_state().row_stamps;
    c.write();
    const auto after = screen_state().row_stamps;
    for (int row = 1; row <= screen_rows; ++row) {
        const bool written = row >= c.first && row <= c.last;
        // Asks just whether a stamp moved, not by how much, since one call may write several cells
        // of a row.
        EXPECT_EQ(after[static_cast<std::size_t>(row - 1)] != before[static_cast<std::size_t>(row - 1)], written)
            << "row " << row;
    }
}

const StampCase stamp_cases[] = {
    {"PutCell", [] { put_cell(3, 7, 'x', 0x07); }, 7, 7},
    {"PutText", [] { put_text(5, 9, "abc", 3, 0x07); }, 9, 9},
    {"PutCellsOnIntoTheNextRow", [] {
         // Starting at column 79, two cells finish row 2 and the third opens row 3, so both rows
         // are stamped.
         const std::uint8_t pairs[6] = {'a', 7, 'b', 7, 'c', 7};
         put_cells(79, 2, pairs, 3);
     }, 2, 3},
    {"Puttext", [] {
         // Two columns, two bytes a cell, three rows: 12 bytes.
         const std::uint8_t block[2 * 2 * 3] = {};
         puttext(1, 4, 2, 6, block);
     }, 4, 6},
    {"BlankRow", [] { blank_row(12, 0x07); }, 12, 12},
    {"ScrollPastTheLastRow", [] {
         // Filling the last cell scrolls the screen, which changes the content of every row.
         gotoxy(80, 25);
         cprintf("z");
     }, 1, 25},
    {"CellOffTheScreen", [] { put_cell(81, 7, 'x', 0x07); }, 0, 0},
    {"GettextOnlyReads", [] {
         std::uint8_t block[4];
         gettext(1, 1, 2, 1, block);
     }, 0, 0},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they are used here
// as they stand, so the table's names must have no blanks.
INSTANTIATE_TEST_SUITE_P(Screen, RowStamps, ::testing::ValuesIn(stamp_cases),
                         [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, GetchGivesZeroThenScanCodeForExtendedKeys) {
    keys->plain('n');
    // One extended key is read by two calls of getch, first the 0 and then the scan code, so three
    // keys take four calls.
    keys->extended(scan::down);
    keys->plain(key::escape);
    EXPECT_EQ(getch(), 'n');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), scan::down);
    EXPECT_EQ(getch(), key::escape);
}

TEST_F(ConsoleTest, CursorTypeHidesAndShows) {
    _setcursortype(no_cursor);
    EXPECT_EQ(screen_state().cursor_type, no_cursor);
    _setcursortype(normal_cursor);
    EXPECT_EQ(screen_state().cursor_type, normal_cursor);
}

// room is the size handed to cgets and counts the terminator, so at most room - 1 characters are
// kept.
struct CgetsCase {
    const char* name;
    int room;
    std::function<void(HeadlessTerminal&)> type;
    std::string expected;
};

class CgetsTest : public ConsoleTest, public ::testing::WithParamInterface<CgetsCase> {};

TEST_P(CgetsTest, StoresWhatWasTyped) {
    const CgetsCase& c = GetParam();
    c.type(*keys);
    // Enter ends the input. It has to be queued before the call, because cgets reads on until it
    // comes.
    keys->plain(key::enter);
    char buf[80] = {};
    // The first byte carries the room in, the second carries the length out, and the text starts
    // at the third. The buffer must therefore hold room + 2 bytes, 61 for a room of 59.
    buf[0] = static_cast<char>(c.room);
    gotoxy(16, 25);
    textattr(0x30);
    const char* text = cgets(buf);
    EXPECT_EQ(text, buf + 2);
    EXPECT_EQ(std::string(text), c.expected);
    EXPECT_EQ(buf[1], static_cast<char>(c.expected.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(cell_char(16 + static_cast<int>(i), 25), static_cast<std::uint8_t>(c.expected[i])) << "echo at " << i;
    EXPECT_EQ(cell_char(16 + static_cast<int>(c.expected.size()), 25), ' ') << "erased cells are blank";
    // Keys past the limit must be read and dropped, not left behind for the next reader.
    EXPECT_EQ(keys->keys_left(), 0u);
}

// In the last case room 3 keeps two characters: "c" is refused, the backspace takes "b" away, and
// "d" fits again. The escape literal is split in two because "b" would otherwise be read as a
// further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CgetsTest,
    ::testing::Values(
        CgetsCase{"plain", 59, [](HeadlessTerminal& k) { k.text("hello"); }, "hello"},
        CgetsCase{"limit: room less one", 5, [](HeadlessTerminal& k) { k.text("abcdefg"); }, "abcd"},
        CgetsCase{"backspace erases", 59, [](HeadlessTerminal& k) { k.text("abc\bd"); }, "abd"},
        CgetsCase{"left erases", 59,
                  [](HeadlessTerminal& k) {
                      k.text("abc");
                      // Left acts as a backspace, not as a cursor move: two of them take away "c"
                      // and "b".
                      k.extended(scan::left);
                      k.extended(scan::left);
                  },
                  "a"},
        CgetsCase{"erase on empty field does nothing", 59,
                  [](HeadlessTerminal& k) {
                      k.text("\b");
                      k.extended(scan::left);
                      k.text("x");
                  },
                  "x"},
        CgetsCase{"other extended keys ignored", 59,
                  [](HeadlessTerminal& k) {
                      k.text("a");
                      // None of these may store a character, erase one or end the input.
                      for (auto s : {scan::right, scan::home, scan::end, scan::up, scan::del, scan::f1})
                          k.extended(s);
                      k.text("b");
                  },
                  "ab"},
        CgetsCase{"escape is stored", 59, [](HeadlessTerminal& k) { k.text("a\x1b" "b"); }, "a\x1b" "b"},
        CgetsCase{"at the limit, erase makes room again", 3, [](HeadlessTerminal& k) { k.text("abc\bd"); },
                  "ad"}),
    testing::case_name);

TEST_F(ConsoleTest, CgetsEchoesAtTheCursorAndErasesOnScreen) {
    keys->text("abc\b");
    keys->plain(key::enter);
    char buf[61] = {59};
    gotoxy(16, 25);
    textattr(0x30);
    cgets(buf);
    // "c" was echoed in column 18 and then erased, so "ab" is followed by blanks and the cursor is
    // back on column 18.
    EXPECT_EQ(row_text(25, 16, 19), "ab  ");
    EXPECT_EQ(cell_attr(16, 25), 0x30);
    EXPECT_EQ(cell_attr(18, 25), 0x30) << "the erased cell is a space in the input attribute";
    EXPECT_EQ(wherex(), 18);
}

}  // namespace
}  // namespace vexlor
