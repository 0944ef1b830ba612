#pragma once
// A backdrop as large as the terminal: cells that hold a code page 437 character or a
// Braille pattern (2 x 4 dots), shown wherever the console's 80 x 25 cells let it
// through. The map draws into one; the pop-ups over it go into the console's cells as
// everywhere else, and give back the see-through cells they covered.

#include <cstdint>
#include <vector>

#include "screen/palette.h"

namespace vexlor {

// One cell of a canvas: a Braille pattern when `dots` is not 0 (bit n is dot n + 1 of
// the Unicode Braille block, U+2800 + dots), else the code page 437 character `code`.
struct CanvasCell {
    std::uint8_t code = ' ';
    std::uint8_t attr = plain_colour;
    std::uint8_t dots = 0;

    bool operator==(const CanvasCell&) const = default;
};

// The bit of the Braille dot in column dx (0, 1) and row dy (0..3) of a cell.
constexpr std::uint8_t braille_bit(int dx, int dy) {
    constexpr std::uint8_t left[4] = {0x01, 0x02, 0x04, 0x40};
    constexpr std::uint8_t right[4] = {0x08, 0x10, 0x20, 0x80};
    return (dx == 0 ? left : right)[dy & 3];
}
// The Unicode character of Braille pattern `dots`.
constexpr char32_t braille_char(std::uint8_t dots) { return U'\u2800' + dots; }

class Canvas {
public:
    Canvas() = default;
    // A canvas of cols x rows blank cells in `attr`.
    Canvas(int cols, int rows, std::uint8_t attr = plain_colour);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool contains(int col, int row) const { return col >= 1 && col <= cols_ && row >= 1 && row <= rows_; }
    // The cell at (col, row), 1-based; a blank for a cell off the canvas.
    CanvasCell at(int col, int row) const;
    // Writes a cell; one off the canvas is dropped.
    void put(int col, int row, CanvasCell cell);
    // Sets dot (dx, dy) of cell (col, row) in `attr`, keeping the dots already there;
    // a character in that cell gives way to the pattern.
    void add_dot(int col, int row, int dx, int dy, std::uint8_t attr) {
        if (!contains(col, row)) return;
        CanvasCell& cell = cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_) +
                                  static_cast<std::size_t>(col - 1)];
        cell.dots = static_cast<std::uint8_t>(cell.dots | braille_bit(dx, dy));
        cell.code = ' ';
        cell.attr = attr;
    }
    // Writes `text` (code page 437) from (col, row) on, cut at the canvas's right edge.
    void put_text(int col, int row, const char* text, std::size_t length, std::uint8_t attr);

private:
    int cols_ = 0, rows_ = 0;
    std::vector<CanvasCell> cells_;
};

}  // namespace vexlor
