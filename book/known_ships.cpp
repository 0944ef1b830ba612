/*
 * Builds the list of known ships from a book: each slot is tested against the filter, its position
 * now is taken, and where the view needs it the row is measured against the player's own ships
 * before the rows are sorted. Unmeasured rows keep nearest_own 0 and an infinite distance, which
 * the comparisons by distance and turns allow for. A row holds a ship number rather than its
 * entry, so the comparisons are handed the book to look the rest up. The remaining functions step
 * the relation filter and put the filter into words.
 */
#include "book/known_ships.h"

#include <algorithm>
#include <string_view>

#include "book/book.h"
#include "book/folded_text.h"
#include "book/jump_range.h"
#include "book/records.h"

namespace vexlor {
namespace {

const ship_entry& entry_of(const Book& book, const KnownShip& row) {
    return book.entry[static_cast<std::size_t>(row.ship - 1)];
}

// A hull with no slot in the table sorts as an empty name, before every known hull.
std::string_view hull_text(const Book& book, std::int16_t hull) {
    if (!names_hull(hull)) return {};
    return text_of(book.hull_name[hull - 1]);
}

// Calls all rows equal: they are gathered in ascending ship number and the stable sort leaves them
// so.
int by_number(const Book&, const KnownShip&, const KnownShip&) { return 0; }
int by_race(const Book& book, const KnownShip& a, const KnownShip& b) {
    return entry_of(book, a).owner - entry_of(book, b).owner;
}
int by_hull(const Book& book, const KnownShip& a, const KnownShip& b) {
    return compare_folded(hull_text(book, entry_of(book, a).hull), hull_text(book, entry_of(book, b).hull));
}
int by_name(const Book& book, const KnownShip& a, const KnownShip& b) {
    return compare_folded(text_of(entry_of(book, a).name), text_of(entry_of(book, b).name));
}
// The most recently seen first; ships the history never recorded last.
int by_last_seen(const Book& book, const KnownShip& a, const KnownShip& b) {
    // The operands are swapped to sort downward: a seen in turn 12 and b in turn 9 give 9 - 12 =
    // -3, so a comes first, and the 0 of an unrecorded ship falls behind both.
    return last_seen_turn(book, entry_of(book, b)) - last_seen_turn(book, entry_of(book, a));
}
// Nearest first; rows with no own ship to measure from last.
int by_distance(const Book&, const KnownShip& a, const KnownShip& b) {
    // Compared rather than subtracted: two infinite distances would give NaN, and a difference
    // below 1 would be cut to 0 in an int.
    return a.distance < b.distance ? -1 : b.distance < a.distance ? 1 : 0;
}
// A row without an own ship still has turns 0, which would sort as the quickest, so that case is
// settled before the turns are compared.
int by_turns(const Book& book, const KnownShip& a, const KnownShip& b) {
    const bool a_far = a.nearest_own == 0, b_far = b.nearest_own == 0;
    if (a_far != b_far) return a_far ? 1 : -1;
    if (a.turns != b.turns) return a.turns - b.turns;
    return by_distance(book, a, b);
}

constexpr ShipSort sorts[] = {
    {'N', "number", by_number},
    {'R', "race", by_race},
    {'H', "hull", by_hull},
    {'S', "name", by_name},
    {'T', "last seen", by_last_seen},
    {'D', "distance", by_distance, true},
    {'E', "turns to reach", by_turns, true},
};

// Holds the tests that need only the entry itself. The threat view's distance test waits in
// list_known_ships until the row has been measured.
bool passes(const Book& book, std::size_t slot, const ShipFilter& f) {
    const ship_entry& e = book.entry[slot];
    if (!known_or_contact(e)) return false;
    if (f.race != 0 && e.owner != f.race) return false;
    if (f.seen_only && !seen_this_turn(e)) return false;
    // Allies are never foreign nor threats: the foreign filter and the threat view hold
    // enemies and neutrals (and contacts, whose race nobody knows).
    if ((f.foreign_only || f.threats_only) && (is_own(e, book.race) || book.relations.is_ally(e.owner))) return false;
    // Own ships and contacts drop out under every relation, so asking for neutrals or enemies does
    // not bring in contacts.
    if (f.relation && (is_own(e, book.race) || is_contact(e) || book.relations.of(e.owner) != *f.relation)) return false;
    if (f.contacts_only && !is_contact(e)) return false;
    return changed_as(f.change, e, book.before_merge[slot]);
}

struct OwnShip {
    int ship;
    Point at;
};

// The player's own ships in this turn's files and their positions, gathered once.
std::vector<OwnShip> own_ships(const Book& book) {
    std::vector<OwnShip> ships;
    for (int k = 0; k < book_slots; ++k) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        if (is_own_this_turn(e, book.race)) ships.push_back({k + 1, position_of(e)});
    }
    return ships;
}

// Fills in the own ship nearest to the row's position now (the lowest number among
// equals), the turns to reach it and whether the row is closing on it. The squares are
// compared, and the root taken of the nearest only.
void measure(const Book& book, KnownShip& row, const std::vector<OwnShip>& own) {
    double nearest = std::numeric_limits<double>::infinity();
    const OwnShip* nearest_ship = nullptr;
    for (const OwnShip& o : own) {
        const double dx = o.at.x - row.now.at.x, dy = o.at.y - row.now.at.y;
        const double squared = dx * dx + dy * dy;
        // The strict comparison keeps the first of equals, and own_ships gathers in ascending
        // number, so that is the lowest.
        if (squared < nearest) nearest = squared, nearest_ship = &o;
    }
    if (!nearest_ship) return;
    row.nearest_own = nearest_ship->ship;
    row.distance = distance_between(nearest_ship->at, row.now.at);
    row.turns = turns_to_reach(row.distance);
    row.closing = closing(row.now.at, course_per_turn(entry_of(book, row)), nearest_ship->at);
}

}  // namespace

std::span<const ShipSort> ship_sorts() { return sorts; }

int last_seen_turn(const Book& book, const ship_entry& e) {
    // The slot comes from the entry's address, so e must be a reference into book.entry; a copy of
    // an entry would not do.
    const auto slot = static_cast<std::size_t>(&e - book.entry.data());
    return slot < book.turn_history.last_seen.size() ? book.turn_history.last_seen[slot] : 0;
}

KnownShips list_known_ships(const Book& book, const ShipFilter& filter, const ShipSort& sort) {
    KnownShips list;
    const bool measured = filter.threats_only || sort.measures;
    // The own ships are gathered once for the whole list, and not at all when nothing is to be
    // measured.
    const std::vector<OwnShip> own = measured ? own_ships(book) : std::vector<OwnShip>{};
    list.rows.reserve(book_slots);
    for (int k = 0; k < book_slots; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        const ship_entry& e = book.entry[slot];
        // Counted ahead of the filter, so both totals stay the same whatever is shown;
        // shown_contacts is counted after it.
        list.known += shows_fields(e) ? 1 : 0;
        list.contacts += is_contact(e) ? 1 : 0;
        if (!passes(book, slot, filter)) continue;
        KnownShip row{k + 1, position_now(book, k)};
        if (measured) measure(book, row, own);
        if (filter.threats_only && (row.nearest_own == 0 || !within_one_jump(row.distance))) continue;
        list.shown_contacts += is_contact(e) ? 1 : 0;
        list.rows.push_back(row);
    }
    // Stability is what puts ties in ship number order, since the rows were added in that order.
    std::stable_sort(list.rows.begin(), list.rows.end(),
                     [&](const KnownShip& a, const KnownShip& b) { return sort.compare(book, a, b) < 0; });
    return list;
}

const char* change_label(TurnChange change) {
    switch (change) {
    case TurnChange::new_ships: return "new";
    case TurnChange::seen_again: return "seen again";
    case TurnChange::not_seen: return "not seen this turn";
    case TurnChange::moved: return "moved";
    case TurnChange::any: break;
    }
    return "";
}

std::optional<Relation> next_relation_filter(std::optional<Relation> shown) {
    if (!shown) return Relation::ally;
    if (*shown == Relation::ally) return Relation::neutral;
    if (*shown == Relation::neutral) return Relation::enemy;
    return std::nullopt;
}

std::string filter_label(const ShipFilter& filter, const Relations* relations, int own) {
    std::string label;
    const auto add = [&label](const std::string& part) { label += (label.empty() ? "" : ", ") + part; };
    if (filter.race != 0) add(race_label(static_cast<std::int16_t>(filter.race)));
    if (filter.seen_only) add("seen");
    // Stays empty without relations, or while every other race is an enemy, so the plain label is
    // not lengthened needlessly.
    const std::string whom = relations && relations->any_other_than_enemy(own) ? " (" + foes_label(*relations, own) + ")" : "";
    // The threat view already leaves out own ships and allies, so "foreign" is not named beside
    // it.
    if (filter.threats_only) {
        add("near own ships" + whom);
    } else if (filter.foreign_only) {
        add("foreign" + whom);
    }
    if (filter.contacts_only) add("contacts");
    if (filter.change != TurnChange::any) add(change_label(filter.change));
    if (filter.relation) {
        add(*filter.relation == Relation::ally ? "allies" : *filter.relation == Relation::neutral ? "neutrals" : "enemies");
    }
    return label.empty() ? "none" : label;
}

}  // namespace vexlor
