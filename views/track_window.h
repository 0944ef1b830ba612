#pragma once
// The track pop-up: every recorded sighting of one ship, newest first, with the distance
// it moved since the sighting before and the planet at its position.

#include <optional>
#include <string>
#include <vector>

#include "book/history.h"
#include "screen/key_help.h"

namespace vexlor {

class Book;
struct PlanetTable;

// The column heads of the track's rows.
extern const char* const track_heads;

// One text row per sighting of `slot` (0..499), newest first: turn, kind ("sighted" from
// the target or ship file, "position" from a position record alone), position, warp
// (for a ship of race `race`, the player's, the distance moved per turn since the row
// before: the files never give an own ship's warp), heading ("???" when not known),
// distance moved since the sighting before it ("-" for the first one), and the planet
// there as the detail window names it. Only the name may run past the last column; the
// caller cuts the rows to its width.
std::vector<std::string> track_rows(const History& history, int slot, const PlanetTable& planets, int race = 0);

// The row of `slot`'s estimated position now ("~now", kind "estimate", the warp and
// heading it was estimated with, the distance from the last position), or none when
// its position is not an estimate.
std::optional<std::string> estimate_row(const Book& book, int slot, const PlanetTable& planets);

// The track window's keys with what each does, hinted on the row below the screen.
std::vector<KeyHelp> track_window_keys();

// T on the bar: the track of `ship` (1..500) over the page. Up, Down, PgUp, PgDn, Home
// and End scroll a track longer than the window; any other key closes it, with every
// cell, the cursor and the attribute put back. A ship with nothing recorded gets a
// one-line notice instead.
void show_track(Book& book, int ship);

}  // namespace vexlor
