#pragma once
// Ships set into a book for a test: the fields the test names, every other one as an
// empty slot has it.

#include <optional>
#include <string>

#include "book/book.h"
#include "book/ship_entry.h"

namespace vexlor::testing {

// A ship as a test writes it, with designated initializers in this order:
// put_ship(book, 7, {.owner = 5, .hull = 1, .name = "Home Guard", .heading = -1, .seen = true}).
struct ShipFields {
    int owner = 0;
    int hull = 0;
    std::string name{};  // its bytes, cut to the field; a name as long as the field has no terminator
    std::string note{};  // the same
    int x = 0, y = 0;
    int warp = 0;
    int heading = 0;
    int mass = 0;
    bool seen = false;
    bool current = false;
    std::optional<int> id{};  // put_ship: the ship's number unless given; make_ship: 0 unless given
};

// The entry that holds `fields`.
ship_entry make_ship(const ShipFields& fields);
// Sets the slot of ship `ship` (1..500) to `fields`, the id the ship's number unless
// given, and returns it.
ship_entry& put_ship(EntryTable& entries, int ship, const ShipFields& fields);
ship_entry& put_ship(Book& book, int ship, const ShipFields& fields);

}  // namespace vexlor::testing
