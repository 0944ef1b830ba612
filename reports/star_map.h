#pragma once
// The star map picture: every planet of the star map and every ship the book holds, as
// a standalone SVG document (no scripts, no external references) that any browser opens.

#include <cstdint>
#include <string>

#include "book/star_tracks.h"

namespace vexlor {

class Book;
struct PlanetTable;

// The SVG text of the known universe: the table's planets as dots, each named in its
// tooltip and, where a place around the dot is free, in a label that overlaps no other;
// every entry with a non-zero heading (and a sighted ship with heading 0 that moves: it
// heads due north) as a mark at its position, coloured by race, own ships (heading -1)
// as white-edged squares with their jump radius, entries whose position is not from
// this turn faded; each mark labelled with its ship number and a tooltip in the printed
// list's words; for each sighted ship at a warp above 0 its estimated course for one
// turn. The view is fitted to the positions that occur, y upwards. Texts from the files
// are converted from code page 437 and escaped, so no name can break the document. The
// title names the race of the book's own ships. With `tracks`, each ship's recorded
// positions are drawn as a line that fades with age, the legend shows a track and the
// title names the turn; without them (null) there are no tracks.
std::string star_map_svg(const Book& book, const PlanetTable& planets, const ShipTracks* tracks = nullptr);

// The fill colour ("#rrggbb") of race `owner`'s marks; one grey for a number that names
// no race.
const char* race_colour(std::int16_t owner);
// The class that gives race `owner`'s marks and lines that colour ("race1".."race11",
// "race-none").
const char* race_class(std::int16_t owner);

}  // namespace vexlor
