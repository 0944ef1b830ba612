#include "book/known_ships.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "book/book.h"
#include "book/folded_text.h"
#include "book/jump_range.h"
#include "book/records.h"

namespace vexlor {
namespace {

// A hull with no slot in the table sorts as an empty name, before every known hull.
std::string_view hull_text(const Book& book, std::int16_t hull) {
    if (!names_hull(hull)) return {};
    return text_of(book.hull_name[hull - 1]);
}

int by_number(const Book&, const ship_entry&, const ship_entry&) { return 0; }
int by_race(const Book&, const ship_entry& a, const ship_entry& b) { return a.owner - b.owner; }
int by_hull(const Book& book, const ship_entry& a, const ship_entry& b) {
    return compare_folded(hull_text(book, a.hull), hull_text(book, b.hull));
}
int by_name(const Book&, const ship_entry& a, const ship_entry& b) { return compare_folded(text_of(a.name), text_of(b.name)); }
// The most recently seen first; ships the history never recorded last.
int by_last_seen(const Book& book, const ship_entry& a, const ship_entry& b) {
    return last_seen_turn(book, b) - last_seen_turn(book, a);
}

constexpr ShipSort sorts[] = {
    {'N', "number", by_number},
    {'R', "race", by_race},
    {'H', "hull", by_hull},
    {'S', "name", by_name},
    {'T', "last seen", by_last_seen},
};

bool passes(const ship_entry& e, int race, const ShipFilter& f) {
    if (!shows_fields(e)) return false;
    if (f.race != 0 && e.owner != f.race) return false;
    if (f.seen_only && !seen_this_turn(e)) return false;
    if ((f.foreign_only || f.threats_only) && is_own(e, race)) return false;
    return true;
}

struct OwnShip {
    int ship;
    std::int16_t x, y;
};

// The player's own ships and their positions, gathered once for the threat view.
std::vector<OwnShip> own_ships(const Book& book) {
    std::vector<OwnShip> ships;
    for (int k = 0; k < book_slots; ++k) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        if (is_own(e, book.race)) ships.push_back({k + 1, e.x, e.y});
    }
    return ships;
}

// The own ship nearest to `ship` (the lowest number among equals), or none. The
// squares are compared, and the root taken of the nearest only.
KnownShip measured(const Book& book, int ship, const std::vector<OwnShip>& own) {
    const ship_entry& e = book.entry[static_cast<std::size_t>(ship - 1)];
    double nearest = std::numeric_limits<double>::infinity();
    const OwnShip* nearest_ship = nullptr;
    for (const OwnShip& o : own) {
        const double squared = squared_distance(o.x, o.y, e.x, e.y);
        if (squared < nearest) nearest = squared, nearest_ship = &o;
    }
    if (!nearest_ship) return {ship, 0, nearest};
    return {ship, nearest_ship->ship, jump_distance(nearest_ship->x, nearest_ship->y, e.x, e.y)};
}

}  // namespace

std::span<const ShipSort> ship_sorts() { return sorts; }

int last_seen_turn(const Book& book, const ship_entry& e) {
    const auto slot = static_cast<std::size_t>(&e - book.entry.data());
    return slot < book.turn_history.last_seen.size() ? book.turn_history.last_seen[slot] : 0;
}

KnownShips list_known_ships(const Book& book, const ShipFilter& filter, const ShipSort& sort) {
    KnownShips list;
    const std::vector<OwnShip> own = filter.threats_only ? own_ships(book) : std::vector<OwnShip>{};
    for (int k = 0; k < book_slots; ++k) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        if (shows_fields(e)) ++list.known;
        if (!passes(e, book.race, filter)) continue;
        if (!filter.threats_only) {
            list.rows.push_back({k + 1});
            continue;
        }
        const KnownShip row = measured(book, k + 1, own);
        if (row.nearest_own != 0 && within_one_jump(row.distance)) list.rows.push_back(row);
    }
    std::stable_sort(list.rows.begin(), list.rows.end(), [&](const KnownShip& a, const KnownShip& b) {
        return sort.compare(book, book.entry[static_cast<std::size_t>(a.ship - 1)],
                            book.entry[static_cast<std::size_t>(b.ship - 1)]) < 0;
    });
    return list;
}

std::string filter_label(const ShipFilter& filter) {
    std::string label;
    const auto add = [&label](const std::string& part) { label += (label.empty() ? "" : ", ") + part; };
    if (filter.race != 0) add(race_label(static_cast<std::int16_t>(filter.race)));
    if (filter.seen_only) add("seen");
    if (filter.threats_only) {
        add("near own ships");
    } else if (filter.foreign_only) {
        add("foreign");
    }
    return label.empty() ? "none" : label;
}

}  // namespace vexlor
