#pragma once
// The ship detail window for any ship, as Enter opens it on the page's bar and on the map.

namespace vexlor {

class Book;
struct ship_entry;

// The detail window of `ship` over the screen until the next key, every cell given back
// after it; nothing for an entry that holds no listed ship. Leaves attribute 2 set.
void show_ship_details(Book& book, const ship_entry& ship);

}  // namespace vexlor
