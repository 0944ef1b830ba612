// The backdrop: Braille dots by their place in the cell, and what the terminal shows
// where the cells see through and beyond them.

#include <gtest/gtest.h>

#include <vector>

#include "screen/canvas.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"

namespace vexlor {
namespace {

// Cells count from 1 and dots inside a cell from 0, with dx 0 to 1 and dy 0 to 3.
TEST(Canvas, BrailleDotsMakeTheirUnicodePattern) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> dots;  // (dx, dy)
        char32_t shown;
    };
    // Dot n sets bit n - 1 above U+2800. Dots 1 to 3 and 7 run down the left column, 4 to 6 and 8
    // down the right, so the left column is 0x01 + 0x02 + 0x04 + 0x40 = 0x47.
    const Case cases[] = {
        {"top left: dot 1", {{0, 0}}, U'\u2801'},
        {"bottom left: dot 7", {{0, 3}}, U'\u2840'},
        {"top right: dot 4", {{1, 0}}, U'\u2808'},
        {"bottom right: dot 8", {{1, 3}}, U'\u2880'},
        {"left column", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, U'\u2847'},
        {"right column", {{1, 0}, {1, 1}, {1, 2}, {1, 3}}, U'\u28B8'},
        {"all eight", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}, U'\u28FF'},
        {"a dot twice is one dot", {{1, 1}, {1, 1}}, U'\u2810'},
    };
    for (const Case& c : cases) {
        Canvas canvas(3, 2);
        // The character is put first to show that a dot replaces both it and its attribute.
        canvas.put(2, 2, {'x', 0x0E, 0});
        for (const auto& [dx, dy] : c.dots) canvas.add_dot(2, 2, dx, dy, 0x0A);
        const CanvasCell cell = canvas.at(2, 2);
        EXPECT_EQ(braille_char(cell.dots), c.shown) << c.name;
        EXPECT_EQ(cell.attr, 0x0A) << c.name;
        EXPECT_EQ(cell.code, ' ') << c.name << ": the character gave way";
    }
    Canvas canvas(3, 2);
    canvas.add_dot(4, 1, 0, 0, 0x0A);  // off the canvas: dropped
    // Column 0 is off the canvas as well, and must not land in a neighbouring cell.
    canvas.add_dot(0, 1, 0, 0, 0x0A);
    EXPECT_EQ(canvas.at(4, 1), CanvasCell{});
}

TEST(Canvas, CellsSeeThroughToTheBackdropAndItReachesBeyondThem) {
    use_headless_terminal();
    textattr(0x1E);
    clrscr();
    // Larger than the 80 by 25 cells, so that a part of it lies beyond them.
    Canvas canvas(100, 30, 0x07);
    canvas.put(5, 5, {'*', 0x0C, 0});
    canvas.put(90, 28, {'+', 0x0A, 0});
    EXPECT_EQ(screen_state().shown_at(90, 28), CanvasCell{}) << "no backdrop: nothing beyond the cells";
    set_backdrop(canvas);
    EXPECT_EQ(screen_state().shown_at(5, 5), (CanvasCell{' ', 0x1E, 0})) << "the cells cover it";
    // Opens the cells that clrscr filled with blanks; a cell written after this covers the
    // backdrop again.
    see_through(1, 1, 80, 25);
    put_cell(6, 5, 'P', 0x30);  // a pop-up's cell over the backdrop
    EXPECT_EQ(screen_state().shown_at(5, 5), (CanvasCell{'*', 0x0C, 0}));
    EXPECT_EQ(screen_state().shown_at(6, 5), (CanvasCell{'P', 0x30, 0}));
    EXPECT_EQ(screen_state().shown_at(90, 28), (CanvasCell{'+', 0x0A, 0}));
    // The canvas is 100 columns wide, so column 101 is the first one past it.
    EXPECT_EQ(screen_state().shown_at(101, 28), CanvasCell{}) << "beyond the backdrop: a blank";
    clear_backdrop();
    EXPECT_EQ(screen_state().shown_at(5, 5), (CanvasCell{0, 0, 0})) << "a see-through cell without a backdrop";
}

TEST(Canvas, TheTerminalTellsItsShape) {
    HeadlessTerminal& terminal = use_headless_terminal();
    EXPECT_EQ(terminal_shape().cols, 80);
    EXPECT_EQ(terminal_shape().rows, 25);
    // Changes the terminal that is already in use, so the next query must see the new shape.
    terminal.set_shape({132, 43, false});
    EXPECT_EQ(terminal_shape().cols, 132);
    EXPECT_FALSE(terminal_shape().braille);
}

}  // namespace
}  // namespace vexlor
