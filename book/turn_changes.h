#pragma once
// What this start's merge changed in the book: which slots held a ship or contact before
// it, and where. The merge summary's numbers and the list's filters of the same names
// are both counted here, so each number is exactly the rows its filter shows.

#include <array>
#include <cstdint>

#include "book/ship_entry.h"
#include "book/turn_import.h"

namespace vexlor {

// A slot as the book file held it before this start merged its turn files.
struct SlotBefore {
    bool held = false;  // a ship or a contact
    std::int16_t x = 0, y = 0;
};
using SlotsBefore = std::array<SlotBefore, book_slots>;

// The slots of `entries` as they stand (taken before the merge).
SlotsBefore slots_before(const EntryTable& entries);

// The merge summary's kinds of ship; `any` passes every one. Each counts ships of a race
// only (owner 1 or more); contacts are counted apart.
//   new         the slot held nothing before this start
//   seen again  it held something, and this turn's target or ship file lists the ship
//   not seen    it held something, and neither of those files lists it (a green line)
//   moved       it held something, and stands elsewhere now than before this start
enum class TurnChange : std::uint8_t { any, new_ships, seen_again, not_seen, moved };

// Whether entry `now` (before the merge: `before`) is of kind `change`.
bool changed_as(TurnChange change, const ship_entry& now, const SlotBefore& before);

// How many of one kind an ally's files gave, by the ally's race number - 1.
using AllyCounts = std::array<int, race_count>;

struct TurnCounts {
    int new_ships = 0, seen_again = 0, not_seen = 0, moved = 0;
    int contacts = 0;  // slots that hold a contact now
    AllyCounts new_from{}, seen_again_from{};  // of those, what allies' files gave
};
// The counts of the merge; `from`, when given, says which slots an ally's files gave.
TurnCounts count_changes(const EntryTable& entries, const SlotsBefore& before, const SourceRaces* from = nullptr);

}  // namespace vexlor
