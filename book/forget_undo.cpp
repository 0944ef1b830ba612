#include "book/forget_undo.h"

#include <array>
#include <cstdint>

#include "book/book.h"
#include "book/database_file.h"

namespace vexlor {
namespace {

// Compared as the database file holds them, so that padding or a field added later can
// never make an emptied slot look changed.
bool is_zero(const ship_entry& e) {
    std::array<std::uint8_t, ship_entry_bytes> bytes{};
    encode_entry(e, bytes.data());
    for (std::uint8_t b : bytes) {
        if (b != 0) return false;
    }
    return true;
}

}  // namespace

void ForgetUndo::remember(const Book& book, int ship) {
    const ship_entry& e = book.entry[static_cast<std::size_t>(ship - 1)];
    if (!is_zero(e)) forgotten_.push_back({ship, e});
}

ForgetUndo::Outcome ForgetUndo::undo(Book& book) {
    if (forgotten_.empty()) return {Result::nothing, 0};
    const Forgotten newest = forgotten_.back();
    forgotten_.pop_back();
    ship_entry& slot = book.entry[static_cast<std::size_t>(newest.ship - 1)];
    if (!is_zero(slot)) return {Result::slot_changed, newest.ship};
    slot = newest.entry;
    return {Result::restored, newest.ship};
}

}  // namespace vexlor
