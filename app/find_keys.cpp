// The keys that take the bar to a ship: by number, by a text, from the list of known
// ships, back to a forgotten entry, and to the first and last pages.

#include <string>

#include "app/browser.h"
#include "book/book.h"
#include "book/pages.h"
#include "book/ship_search.h"
#include "screen/notice.h"
#include "screen/palette.h"
#include "screen/prompt.h"

namespace vexlor {
namespace {

bool is_digit(std::uint8_t code) { return code >= '0' && code <= '9'; }
// As in a note, every code the field does not act on is a character, drawn as its glyph:
// a note may hold control codes, and a search must be able to type them.
bool any_code(std::uint8_t) { return true; }

// A ship number has three digits; the field takes one more, so that a fourth digit is
// seen and refused rather than dropped unseen.
constexpr int number_digits = 3;
constexpr int number_field = number_digits + 1;

void find_from_bar(Browser& b, const std::string& text) {
    const auto hit = next_match(b.book, ship_under_bar(b), text);
    if (hit) {
        show_ship(b, *hit);
    } else {
        show_notice("Not found: " + text, panel_colour);
    }
}

}  // namespace

int ship_under_bar(const Browser& b) { return ship_on(b.book.cur_page, b.line); }

void show_ship(Browser& b, int ship, bool redraw) {
    const int page = page_of_ship(ship);
    const int line = line_of_ship(ship);
    const int old_line = b.line;
    b.line = line;
    b.book.cur_line = static_cast<std::int16_t>(line);
    if (redraw || page != b.book.cur_page) {
        b.book.cur_page = static_cast<std::int16_t>(page);
        b.book.TurnPage(0);
        b.book.hilite(line, line);
    } else {
        b.book.hilite(line, old_line);
    }
    b.book.UpdateNotes();
}

void go_to_ship(Browser& b) {
    const auto typed = ask("Go to ship:", number_field, is_digit);
    if (!typed || typed->empty()) return;
    if (const auto ship = ship_number_of(*typed)) return show_ship(b, *ship);
    show_notice("No ship " + *typed + ": ship numbers are 1 to " + std::to_string(book_slots), panel_colour);
}

// An empty answer finds the last text again, as F3 does.
void find_text(Browser& b) {
    const auto typed = ask("Find:", search_text_max, any_code);
    if (!typed) return;
    if (!typed->empty()) b.last_search = *typed;
    if (!b.last_search.empty()) find_from_bar(b, b.last_search);
}

// With nothing found before, F3 asks for the text as / does.
void find_again(Browser& b) {
    if (b.last_search.empty()) return find_text(b);
    find_from_bar(b, b.last_search);
}

void list_known_ships(Browser& b) {
    if (const auto ship = known_ships_popup(b.book, b.list_view, ship_under_bar(b))) show_ship(b, *ship);
}

void undo_forget(Browser& b) {
    const ForgetUndo::Outcome outcome = b.forgets.undo(b.book);
    switch (outcome.result) {
    case ForgetUndo::Result::restored:
        // The page is drawn again even when it is the one shown: the line's fields are back.
        show_ship(b, outcome.ship, true);
        return;
    case ForgetUndo::Result::nothing:
        show_notice("Nothing to undo", panel_colour);
        return;
    case ForgetUndo::Result::slot_changed:
        show_notice("Cannot undo: ship " + std::to_string(outcome.ship) + " has a note typed since it was forgotten",
                    warning_colour);
        return;
    }
}

void first_page(Browser& b) { show_ship(b, 1); }

// The last ship of the book; page 1 when the book holds none.
void last_page(Browser& b) {
    int ship = book_slots;
    while (ship > 1 && !shows_fields(b.book.entry[static_cast<std::size_t>(ship - 1)])) --ship;
    show_ship(b, ship);
}

}  // namespace vexlor
