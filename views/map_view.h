#pragma once
// The star map as a screen of its own: M in the browser opens it over the whole terminal
// on the ship under the bar; its keys move the selection, zoom, switch layers and open
// what the book knows of the selected ship.

#include <optional>
#include <vector>

#include "screen/key_help.h"
#include "views/map_chart.h"

namespace vexlor {

class Book;

// A key of the map as the key lists, the man page and the README name it.
struct MapKeyName {
    const char* label;  // "Up", "Tab", "+", "T"
    const char* what;
};
// Every key of the map's key table, in its order (letters by their capital; the small
// letter does the same).
std::vector<MapKeyName> map_keys();
// The same one line per action, as the key-list pop-up shows them.
std::vector<KeyHelp> map_key_lines();
// The legend row's entries, most needed first; the row shows what its width holds.
std::vector<LegendEntry> map_legend();

// Shows the map with the ship `start` (1..500) selected if it is charted, else the first
// own ship, else none, centred on the selection (or on the middle of everything known),
// until Escape (none) or Space (the selected ship, for the browser's bar). The screen,
// cursor and attribute are given back as they were.
std::optional<int> show_map(Book& book, int start);

}  // namespace vexlor
