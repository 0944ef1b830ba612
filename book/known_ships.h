#pragma once
// The list of known ships: one row per slot that holds a ship or a contact, filtered
// and sorted, and the threat view's measures of each row.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "book/estimate.h"
#include "book/relations.h"
#include "book/turn_changes.h"

namespace vexlor {

class Book;
struct ship_entry;

// Which rows the list keeps; the filters combine.
struct ShipFilter {
    int race = 0;               // 1..11: only that race; 0: every race (and contacts)
    bool seen_only = false;     // only ships seen this turn
    bool foreign_only = false;  // only ships and contacts that are not the player's own
    bool threats_only = false;  // only those within one jump of an own ship of this turn
    bool contacts_only = false; // only contacts
    TurnChange change = TurnChange::any;  // only ships the merge summary counts as that
    std::optional<Relation> relation = std::nullopt;  // only ships of races of that relation
};

// The relation filter after its key: every relation, then allies, neutrals, enemies.
std::optional<Relation> next_relation_filter(std::optional<Relation> shown);

// One row: the ship, where it is now, and (when the view measures: the threat view and
// the orders by distance and turns to reach) the own ship of this turn nearest to that.
struct KnownShip {
    int ship = 0;         // 1..500
    PositionNow now;      // the position now: estimated where it can be
    int nearest_own = 0;  // 0 when not measured or no own ship is in this turn's files
    double distance = std::numeric_limits<double>::infinity();  // to nearest_own
    int turns = 0;        // turns to reach nearest_own
    bool closing = false; // its estimate next turn is nearer to nearest_own than now
};

// A sort order: its key in the list, its name in the title row, the comparison
// (negative, 0, positive) it sorts by, ties going by ship number, and whether it needs
// the rows measured.
struct ShipSort {
    char key;
    const char* label;
    int (*compare)(const Book& book, const KnownShip& a, const KnownShip& b);
    bool measures = false;
};

// The orders the list offers, the first one (by number) being where it starts.
std::span<const ShipSort> ship_sorts();

// The last turn the history recorded the ship of entry `e` (one of `book`'s), 0 for none.
int last_seen_turn(const Book& book, const ship_entry& e);

struct KnownShips {
    std::vector<KnownShip> rows;
    int known = 0;     // slots that hold a ship of a race, whatever the filter
    int contacts = 0;  // slots that hold a contact, whatever the filter
    int shown_contacts = 0;  // the rows that are contacts
};

// The rows of `book` that pass `filter`, in the order of `sort`.
KnownShips list_known_ships(const Book& book, const ShipFilter& filter, const ShipSort& sort);

// What the list keeps between openings in one session: its order and its filter.
struct KnownShipsView {
    int sort = 0;  // index into ship_sorts()
    ShipFilter filter;
};

// The filter as the title row names it: "none", or its parts joined by ", " (the race,
// "seen", "foreign" or "near own ships", "contacts", the summary's kind, "allies",
// "neutrals" or "enemies"). Given the relations, "foreign" and "near own ships" say
// whom they hold once any race is other than an enemy: "(enemies and neutrals)".
std::string filter_label(const ShipFilter& filter, const Relations* relations = nullptr, int own = 0);

// The name of a summary kind as the summary and the filter say it: "new", "seen again",
// "not seen this turn", "moved"; "" for any.
const char* change_label(TurnChange change);

}  // namespace vexlor
