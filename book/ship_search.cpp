/*
 * Parses ship numbers and searches the book's slots by number or text, next_match trying
 * ship_matches on one slot after another.
 */
#include "book/ship_search.h"

#include "book/book.h"
#include "book/folded_text.h"
#include "book/records.h"

namespace vexlor {

std::optional<int> ship_number_of(std::string_view digits) {
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int number = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        number = number * 10 + (ch - '0');
    }
    if (number < 1 || number > book_slots) return std::nullopt;
    return number;
}

bool ship_matches(const Book& book, int ship, std::string_view text) {
    if (text.empty()) return false;
    // A text that is no ship number gives an empty optional, which equals no ship. Leading zeros
    // count, so "007" finds ship 7.
    if (ship_number_of(text) == ship) return true;
    const ship_entry& e = book.entry[static_cast<std::size_t>(ship - 1)];
    if (contains_folded(text_of(e.notes), text)) return true;
    // The note was searched before this test, so a slot without an owner can still be found by its
    // note.
    if (!shows_fields(e)) return false;
    return contains_folded(text_of(e.name), text) || contains_folded(race_label(e.owner), text) ||
           contains_folded(book.hull_label(e.hull), text);
}

std::optional<int> next_match(const Book& book, int after, std::string_view text) {
    for (int step = 1; step <= book_slots; ++step) {
        // After ship 500 the first step gives (499 + 1) % 500 + 1 = 1; step 500 comes back to
        // `after` itself.
        const int ship = (after - 1 + step) % book_slots + 1;
        if (ship_matches(book, ship, text)) return ship;
    }
    return std::nullopt;
}

}  // namespace vexlor
