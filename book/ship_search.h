#pragma once
// Finding ships in the book: by number (go to) and by a text (search).

#include <optional>
#include <string_view>

namespace vexlor {

class Book;

// The longest text a search takes.
constexpr int search_text_max = 40;

// The ship number that `digits` spells, if it is one of 1..book_slots; nothing for an
// empty text, any other character, or a number out of range.
std::optional<int> ship_number_of(std::string_view digits);

// Whether ship `ship` (1..500) matches `text`, ignoring case: the text is the ship's
// number, or lies inside its note, or, for a slot that holds a ship, inside its name,
// its race name or its hull name as the page shows them. An empty text matches nothing.
bool ship_matches(const Book& book, int ship, std::string_view text);

// The first ship after `after` (wrapping past 500 to 1, `after` itself last) that
// matches `text`; nothing if none does.
std::optional<int> next_match(const Book& book, int after, std::string_view text);

}  // namespace vexlor
