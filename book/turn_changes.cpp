/*
 * Compares the entries after a merge with a snapshot taken before it. slots_before has to run
 * before the merge; changed_as then classifies one slot, and count_changes applies it to the whole
 * table. A ship of a race falls into exactly one of new, seen again and not seen, while moved may
 * overlap the last two.
 */
#include "book/turn_changes.h"

namespace vexlor {

SlotsBefore slots_before(const EntryTable& entries) {
    SlotsBefore before{};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ship_entry& e = entries[k];
        before[k] = {known_or_contact(e), e.x, e.y};
    }
    return before;
}

bool changed_as(TurnChange change, const ship_entry& now, const SlotBefore& before) {
    if (change == TurnChange::any) return true;
    // Entries without an owner, contacts among them, fit no kind but `any`, which has already
    // passed above.
    if (!shows_fields(now)) return false;
    switch (change) {
    // A slot that held a mere contact counts as held, so a contact now identified by a target file
    // is seen again, not new.
    case TurnChange::new_ships: return !before.held;
    case TurnChange::seen_again: return before.held && seen_this_turn(now);
    case TurnChange::not_seen: return before.held && !seen_this_turn(now);
    case TurnChange::moved: return before.held && (now.x != before.x || now.y != before.y);
    case TurnChange::any: break;
    }
    return true;
}

TurnCounts count_changes(const EntryTable& entries, const SlotsBefore& before, const SourceRaces* from) {
    TurnCounts counts;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ship_entry& e = entries[k];
        const int ally = from ? (*from)[k] : 0;
        const bool is_new = changed_as(TurnChange::new_ships, e, before[k]);
        const bool again = changed_as(TurnChange::seen_again, e, before[k]);
        counts.new_ships += is_new ? 1 : 0;
        counts.seen_again += again ? 1 : 0;
        // Doubles as the bounds check for the two arrays: 0, used when no ally gave the slot, is
        // left out here but still counts in the totals.
        if (ally >= 1 && ally <= race_count) {
            counts.new_from[static_cast<std::size_t>(ally - 1)] += is_new ? 1 : 0;
            counts.seen_again_from[static_cast<std::size_t>(ally - 1)] += again ? 1 : 0;
        }
        counts.not_seen += changed_as(TurnChange::not_seen, e, before[k]) ? 1 : 0;
        counts.moved += changed_as(TurnChange::moved, e, before[k]) ? 1 : 0;
        counts.contacts += is_contact(e) ? 1 : 0;
    }
    return counts;
}

}  // namespace vexlor
