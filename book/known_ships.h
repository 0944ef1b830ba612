#pragma once
// The list of known ships: one row per slot that holds a ship, filtered and sorted.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexlor {

class Book;
struct ship_entry;

// Which rows the list keeps; the filters combine.
struct ShipFilter {
    int race = 0;               // 1..11: only that race; 0: every race
    bool seen_only = false;     // only ships seen this turn
    bool foreign_only = false;  // only ships that are not the player's own
    bool threats_only = false;  // only foreign ships within one jump of an own ship
};

// One row: the ship and, when the threat filter is on, the own ship nearest to it.
struct KnownShip {
    int ship = 0;         // 1..500
    int nearest_own = 0;  // 0 when not measured or no own ship is known
    double distance = 0.0;
};

// A sort order: its key in the list, its name in the title row, and the comparison
// (negative, 0, positive) it sorts by; ties go by ship number.
struct ShipSort {
    char key;
    const char* label;
    int (*compare)(const Book& book, const ship_entry& a, const ship_entry& b);
};

// The orders the list offers, the first one (by number) being where it starts.
std::span<const ShipSort> ship_sorts();

// The last turn the history recorded the ship of entry `e` (one of `book`'s), 0 for none.
int last_seen_turn(const Book& book, const ship_entry& e);

struct KnownShips {
    std::vector<KnownShip> rows;
    int known = 0;  // slots that hold a ship, whatever the filter
};

// The rows of `book` that pass `filter`, in the order of `sort`.
KnownShips list_known_ships(const Book& book, const ShipFilter& filter, const ShipSort& sort);

// What the list keeps between openings in one session: its order and its filter.
struct KnownShipsView {
    int sort = 0;  // index into ship_sorts()
    ShipFilter filter;
};

// The filter as the title row names it: "none", or its parts joined by ", " (the race,
// "seen", "foreign" or "near own ships").
std::string filter_label(const ShipFilter& filter);

}  // namespace vexlor
