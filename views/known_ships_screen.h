#pragma once
// What the known-ships pop-up shows: title, column heads, rows and its key line.

#include "book/known_ships.h"

namespace vexlor {

class Book;

// The list rows the screen has room for (rows 4..24).
constexpr int list_rows_shown = 21;

// Draws the whole screen: rows `top` on, the bar on row `bar` of the list.
void draw_known_ships(const Book& book, const KnownShipsView& view, const KnownShips& list, int top, int bar);

}  // namespace vexlor
