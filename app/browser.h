#pragma once
// The browser's state while the key loop runs, shared by the key loop and the actions
// that move the bar to a ship of their choosing.

#include <string>

#include "app/key_loop.h"
#include "book/forget_undo.h"
#include "views/known_ships_popup.h"

namespace vexlor {

class Book;

struct Browser {
    Browser(Book& shown, const BrowserOperations& operations) : book(shown), run(operations) {}

    Book& book;
    const BrowserOperations& run;
    int line = 1;  // the bar's line; the book's cur_line follows it
    bool done = false;
    std::string last_search;  // the text F3 finds again
    ForgetUndo forgets;
    KnownShipsView list_view;
};

// The ship (1..500) under the bar.
int ship_under_bar(const Browser& b);
// Puts the bar on `ship` (1..500): its page (drawn again when it is another page, or
// when `redraw` asks for it), its line, its note on the notes row.
void show_ship(Browser& b, int ship, bool redraw = false);

// The actions of the keys that find a ship: G, /, F3, L, U, Home and End.
void go_to_ship(Browser& b);
void find_text(Browser& b);
void find_again(Browser& b);
void list_known_ships(Browser& b);
void undo_forget(Browser& b);
void first_page(Browser& b);
void last_page(Browser& b);

}  // namespace vexlor
