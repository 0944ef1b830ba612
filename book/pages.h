#pragma once
// How the 500 slots fall into pages of 20 lines: the arithmetic every view, the hint row
// and the go-to keys share.

#include "book/ship_entry.h"

namespace vexlor {

constexpr int lines_per_page = 20;
constexpr int page_count = book_slots / lines_per_page;
// Ship number n (1..500) stands on line (n - 1) % 20 + 1 of page (n - 1) / 20 + 1.
constexpr int ship_on(int page, int line) { return (page - 1) * lines_per_page + line; }
constexpr int page_of_ship(int ship) { return (ship - 1) / lines_per_page + 1; }
constexpr int line_of_ship(int ship) { return (ship - 1) % lines_per_page + 1; }

}  // namespace vexlor
