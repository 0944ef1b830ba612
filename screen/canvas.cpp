/*
 * Stores a grid of cells row by row and drops or blanks out whatever falls outside it.
 */
#include "screen/canvas.h"

namespace vexlor {

// A negative size counts as 0 and gives an empty canvas.
Canvas::Canvas(int cols, int rows, std::uint8_t attr)
    : cols_(cols > 0 ? cols : 0), rows_(rows > 0 ? rows : 0),
      cells_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), CanvasCell{' ', attr, 0}) {}

CanvasCell Canvas::at(int col, int row) const {
    if (!contains(col, row)) return {};
    // Columns and rows count from 1: with 80 columns, (3, 2) is index 80 + 2 = 82.
    return cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col - 1)];
}

void Canvas::put(int col, int row, CanvasCell cell) {
    if (!contains(col, row)) return;
    cells_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col - 1)] = cell;
}

void Canvas::put_text(int col, int row, const char* text, std::size_t length, std::uint8_t attr) {
    for (std::size_t i = 0; i < length; ++i) {
        // put drops characters beyond either edge.
        put(col + static_cast<int>(i), row, {static_cast<std::uint8_t>(text[i]), attr, 0});
    }
}

}  // namespace vexlor
