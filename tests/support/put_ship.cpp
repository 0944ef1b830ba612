/*
 * Builds ship entries from the fields a test names and sets them into their slots, both put_ship
 * forms ending in the one that takes the table.
 */
#include "support/put_ship.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vexlor::testing {
namespace {

template <std::size_t N>
void set_bytes(char (&field)[N], const std::string& text) {
    // The zeros pad a shorter text and clear what the field held.
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N));
}

std::int16_t word(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

ship_entry make_ship(const ShipFields& f) {
    ship_entry e;
    e.id = word(f.id.value_or(0));
    e.x = word(f.x), e.y = word(f.y);
    e.warp = word(f.warp), e.heading = word(f.heading), e.mass = word(f.mass);
    e.owner = word(f.owner), e.hull = word(f.hull);
    e.seen = f.seen ? 1 : 0, e.current = f.current ? 1 : 0;
    set_bytes(e.name, f.name);
    set_bytes(e.notes, f.note);
    return e;
}

ship_entry& put_ship(EntryTable& entries, int ship, const ShipFields& fields) {
    // Ship 500 is index 499; ship 0 becomes a huge index, which at() refuses.
    ship_entry& e = entries.at(static_cast<std::size_t>(ship - 1));
    e = make_ship(fields);
    // make_ship leaves an unnamed id at 0, so it is set again here.
    e.id = word(fields.id.value_or(ship));
    return e;
}

ship_entry& put_ship(Book& book, int ship, const ShipFields& fields) { return put_ship(book.entry, ship, fields); }

}  // namespace vexlor::testing
