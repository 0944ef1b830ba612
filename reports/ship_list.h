#pragma once
// The words of the ship list: one block of two lines for every slot that holds a ship.
// The printer (P) and the list file (W) both take their text from here.

#include <string>
#include <vector>

#include "book/planets.h"
#include "book/ship_entry.h"

namespace vexlor {

class Book;

// One piece of a block: either the list's own layout (plain ASCII, tabs and line feeds
// included) or a value taken from the book or the star map (raw code page 437 bytes).
struct ListPiece {
    std::string text;
    bool from_data = false;
};
using ListBlock = std::vector<ListPiece>;

// The race column: the race name padded with spaces to 11 characters, or a placeholder
// such as "race 12    " for an owner that names no race.
std::string race_column(std::int16_t owner);
// The 17 pieces of slot `slot` (0..499): number, race, name, hull, mass, location, x,y.
ListBlock list_block(const Book& book, const PlanetTable& table, int slot);
// The same block as UTF-8 text, for files: the layout's own tabs and line feeds as they
// are, every byte of a value as its code page 437 glyph, so a name cannot put control
// codes or broken characters into a file.
std::string list_block_utf8(const Book& book, const PlanetTable& table, int slot);
// The whole list as UTF-8 text, block after block: what W writes and what P prints.
std::string list_text_utf8(const Book& book, const PlanetTable& table);
// How many slots the list shows.
int listed_ships(const Book& book);

}  // namespace vexlor
