#pragma once
// The known-ships list as a full-screen pop-up.

#include <optional>
#include <vector>

#include "book/known_ships.h"
#include "views/known_ships_keys.h"

namespace vexlor {

class Book;

// Shows the list over the whole screen with the bar on `start` (1..500) if it is
// listed, else on the first row, and lets the user move, sort and filter it. Enter
// gives the ship under the bar, Escape (or Enter on an empty list) nothing; either way
// the screen, cursor and attribute are put back.
std::optional<int> known_ships_popup(const Book& book, KnownShipsView& view, int start);

}  // namespace vexlor
