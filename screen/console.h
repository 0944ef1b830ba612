#pragma once
// The text console: an 80 x 25 cell buffer (character byte in code page 437, then
// attribute byte) with the classic console operations on it. The buffer is the truth;
// a Terminal shows it whenever the program waits for a key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "screen/canvas.h"
#include "screen/palette.h"
#include "screen/terminal.h"

namespace vexlor {

constexpr int screen_cols = 80;
constexpr int screen_rows = 25;
constexpr std::size_t screen_cells = screen_cols * screen_rows;
constexpr std::size_t screen_bytes = screen_cells * 2;

// Cursor shapes for _setcursortype.
constexpr int no_cursor = 0;
constexpr int normal_cursor = 2;

// Where cell (col, row) (1..80, 1..25) starts in the cell buffer: its character byte;
// its attribute byte follows.
constexpr std::size_t cell_offset(int col, int row) {
    return (static_cast<std::size_t>(row - 1) * screen_cols + static_cast<std::size_t>(col - 1)) * 2;
}

// A cell that holds code 0 in attribute 0 (nothing on black) lets the backdrop, when one
// is set, show through.
constexpr std::uint8_t see_through_code = 0, see_through_attr = 0;

struct ScreenState {
    std::array<std::uint8_t, screen_bytes> cells{};
    // When each row's cells were last written: a stamp that the console counts up and
    // never takes back (0: not written since the console was made). A terminal that
    // keeps the stamps of the rows it shows need look at no other row.
    std::array<std::uint64_t, screen_rows> row_stamps{};
    int cursor_col = 1;  // 1..80
    int cursor_row = 1;  // 1..25
    std::uint8_t attribute = plain_colour;
    int cursor_type = normal_cursor;

    // The row below the screen (code page 437, at most 80 bytes), which a terminal with
    // more than 25 rows shows on its row 26 and any other terminal leaves out.
    std::string status_line;

    // What the terminal shows behind the cells, over its whole size (the row below the
    // screen included, which then shows no status line): the cells that see through
    // show it, and so does everything right of column 80 and below row 25.
    std::optional<Canvas> backdrop;

    // The character and the attribute of cell (col, row), which must be on the screen.
    std::uint8_t char_at(int col, int row) const { return cells[cell_offset(col, row)]; }
    std::uint8_t attr_at(int col, int row) const { return cells[cell_offset(col, row) + 1]; }
    // What the terminal shows at (col, row), 1-based, anywhere on a terminal of any size:
    // the cell, or where it sees through (and beyond the 80 x 25 cells) the backdrop's
    // cell; a blank where neither reaches.
    CanvasCell shown_at(int col, int row) const;
};

// Read-only view of the console, for terminals and tests.
const ScreenState& screen_state();
std::uint8_t cell_char(int col, int row);
std::uint8_t cell_attr(int col, int row);

// Moves the cursor; a position off the screen is ignored.
void gotoxy(int col, int row);
int wherex();
int wherey();
// Sets the attribute of later cprintf and clrscr output (low byte used).
void textattr(int attribute);
// Formats like printf and writes at the cursor, wrapping past column 80 and scrolling
// past row 25. In the format text, codes 7, 8, 10 and 13 act as bell, backspace, line
// feed and carriage return. Everything a conversion produces (%s, %c, %d, ...) is data
// and is drawn as glyphs, so a hostile name cannot move the cursor or scroll the screen.
void cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// All cells become spaces in the current attribute; cursor to (1, 1).
void clrscr();
// Copy the rectangle, bounds included, into buf / back from buf, 2 bytes a cell, row by
// row. Return 0 and do nothing for a rectangle that is not on the screen, else 1.
int gettext(int left, int top, int right, int bottom, void* buf);
int puttext(int left, int top, int right, int bottom, const void* buf);
// no_cursor hides the cursor; any other kind shows the normal one.
void _setcursortype(int kind);
// Waits for a key: its code, or 0 for an extended key and then its scan code.
int getch();
// Waits for one key and takes both codes of an extended key: a plain key with its code,
// or an extended key with its scan code.
KeyEvent wait_for_key();
// Line input with echo into buf: buf[0] is the room on entry (at most buf[0] - 1
// characters are taken); on return buf[1] is the count and the text, zero-terminated,
// starts at buf[2], which is also what is returned.
// Input that closes (the terminal gone, a termination signal) ends the line as Enter
// would, with what was typed so far.
char* cgets(char* buf);
// Whether the last cgets ended because the input closed rather than on Enter.
bool line_input_closed();

// Sets the row below the screen: the first 80 bytes of `text`, drawn as glyphs.
void set_status_line(std::string_view text);

// Direct cell writes: `count` character-attribute pairs from cell (col, row) on; the cursor does not move. Pairs that would fall past the last cell are dropped.
void put_cells(int col, int row, const std::uint8_t* pairs, std::size_t count);
void put_cell(int col, int row, std::uint8_t ch, std::uint8_t attribute);
// Writes `text` as glyphs from cell (col, row) on in `attribute`, cut to `width` cells and
// never past column 80; cells past the text keep what they hold. Direct cell writes: the
// cursor does not move, and no byte of the text can wrap, scroll or move anything.
void put_text(int col, int row, std::string_view text, int width, std::uint8_t attribute);
// Blanks the whole of `row` (1..25) in `attribute`.
void blank_row(int row, std::uint8_t attribute);

// Sets the backdrop the terminal shows behind the cells, or takes it away.
void set_backdrop(const Canvas& canvas);
void clear_backdrop();
// Makes the cells of the rectangle, bounds included, see through to the backdrop; the
// part of it off the screen is left out.
void see_through(int left, int top, int right, int bottom);
// The terminal's size and character set (the real terminal is set up for it if it is not yet).
TerminalShape terminal_shape();

// Installs the terminal to use from now on (tests install a scripted one).
void set_terminal(std::unique_ptr<Terminal> terminal);
// How to make the real terminal when the first key is awaited.
void set_terminal_factory(TerminalFactory factory);
// Called when input is closed for good (hang-up, end of input, SIGTERM). Must not return.
void set_input_closed_handler(void (*handler)());
// Resets the cell buffer and cursor to their start-up state (tests).
void reset_console();

// Presents the cell buffer one last time and puts the terminal back as it was found;
// the quit hook of the program.
void hand_back_terminal();

}  // namespace vexlor
