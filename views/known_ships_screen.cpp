#include "views/known_ships_screen.h"

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book/intercept.h"
#include "views/known_ships_keys.h"
#include "views/page_view.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/palette.h"

namespace vexlor {
namespace {

// Coloured as the page: heads yellow, a ship seen this turn white, any other green, the
// bar cyan on blue.
constexpr std::uint8_t title_colour = margin_colour;
constexpr std::uint8_t keys_colour = notes_label_colour;
// Row 1 stays blank: an 80 x 24 terminal leaves it out, and the title must be seen.
constexpr int blank_top_row = 1, title_row = 2, head_row = 3, first_list_row = 4, keys_row = 25;
constexpr int first_col = 2, last_col = screen_cols - 1;


const ship_entry& entry_of(const Book& book, const KnownShip& row) { return book.entry[static_cast<std::size_t>(row.ship - 1)]; }

// The number, after the mark of its race's relation: "A" an ally's, "N" a neutral's.
std::string number_text(const Book& book, const KnownShip& row) {
    const ship_entry& e = entry_of(book, row);
    const char mark = is_own(e, book.race) ? ' ' : relation_mark(book.relations, e.owner);
    char text[8];
    std::snprintf(text, sizeof text, "%c%3d", mark, row.ship);
    return text;
}
// A contact has no race to name and no hull: "?", and its mass in the hull's place.
std::string race_text(const Book& book, const KnownShip& row) {
    const ship_entry& e = entry_of(book, row);
    return is_contact(e) ? "?" : race_label(e.owner);
}
std::string hull_text(const Book& book, const KnownShip& row) {
    const ship_entry& e = entry_of(book, row);
    return is_contact(e) ? "mass " + std::to_string(e.mass) : book.hull_label(e.hull);
}
std::string name_text(const Book& book, const KnownShip& row) { return std::string(text_of(entry_of(book, row).name)); }
std::string seen_text(const Book& book, const KnownShip& row) { return seen_this_turn(entry_of(book, row)) ? "yes" : ""; }
std::string last_seen_text(const Book& book, const KnownShip& row) {
    const int turn = last_seen_turn(book, entry_of(book, row));
    char text[8] = "";
    if (turn != 0) std::snprintf(text, sizeof text, "%5d", turn);
    return text;
}
std::string position_column_text(const Book&, const KnownShip& row) { return position_text(row.now); }
// From the estimate where there is one, marked "~".
std::string distance_text(const Book&, const KnownShip& row) {
    if (row.nearest_own == 0) return "";
    char text[24];
    std::snprintf(text, sizeof text, "%s%5.1f", row.now.estimated ? "~" : " ", row.distance);
    return text;
}
std::string turns_text(const Book&, const KnownShip& row) {
    if (row.nearest_own == 0) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%3d", row.turns);
    return text;
}
std::string closing_text(const Book&, const KnownShip& row) { return row.closing ? "yes" : ""; }
std::string age_text(const Book&, const KnownShip& row) {
    if (!row.now.age) return "  ?";
    char text[16];
    std::snprintf(text, sizeof text, "%3d", *row.now.age);
    return text;
}
std::string weapons_column_text(const Book& book, const KnownShip& row) {
    return weapons_text(hull_weapons(book, entry_of(book, row)));
}
std::string nearest_text(const Book&, const KnownShip& row) {
    char text[8] = "";
    if (row.nearest_own != 0) std::snprintf(text, sizeof text, "%4d", row.nearest_own);
    return text;
}

// One column: its head, its width (0: up to the row's end), and the text of a row, cut
// to the width when drawn.
struct ListColumn {
    const char* head;
    int width;
    std::string (*text)(const Book& book, const KnownShip& row);
};
// The list: where each ship is now (an estimate marked "~") in the note's place.
constexpr ListColumn list_columns[] = {
    {"Ship", 4, number_text}, {"Race", 11, race_text}, {"Hull", 15, hull_text},     {"Name", 19, name_text},
    {"Seen", 4, seen_text},   {" Last", 5, last_seen_text}, {"Position", 0, position_column_text},
};
// The threat view: how far each is from the nearest own ship of this turn, how soon it
// can be there, whether it closes in, how old the sighting is and what it carries.
constexpr ListColumn threat_columns[] = {
    {"Ship", 4, number_text}, {"Race", 11, race_text},      {"Hull", 15, hull_text},
    {"  Dist", 6, distance_text}, {"Trn", 3, turns_text},   {"Cls", 3, closing_text},
    {"Age", 3, age_text},     {"B/T/F", 8, weapons_column_text}, {"Near", 4, nearest_text},
    {"Name", 0, name_text},
};

constexpr int text_width = last_col - first_col + 1;

// The columns of one row, or their heads when `row` is null, on a blanked row.
void put_columns(const Book& book, const KnownShip* row, bool threats, int screen_row, std::uint8_t colour) {
    blank_row(screen_row, colour);
    const std::span<const ListColumn> columns = threats ? std::span<const ListColumn>(threat_columns)
                                                        : std::span<const ListColumn>(list_columns);
    int col = first_col;
    for (const ListColumn& c : columns) {
        const int width = c.width != 0 ? c.width : last_col - col + 1;
        put_text(col, screen_row, row ? c.text(book, *row) : c.head, width, colour);
        col += width + 1;
    }
}

// "26 ships, 6 contacts", or with a filter "3 of 26 ships, 1 of 6 contacts".
std::string counts_of(const KnownShips& list) {
    const int ships = static_cast<int>(list.rows.size()) - list.shown_contacts;
    const bool all = ships == list.known && list.shown_contacts == list.contacts;
    if (all) return std::to_string(list.known) + " ships, " + std::to_string(list.contacts) + " contacts";
    return std::to_string(ships) + " of " + std::to_string(list.known) + " ships, " + std::to_string(list.shown_contacts) +
           " of " + std::to_string(list.contacts) + " contacts";
}

// What this start's turn changed while the list is as it opens first (by number, no
// filter); how it is sorted and filtered once the player changes that.
std::string title_of(const Book& book, const KnownShipsView& view, const KnownShips& list) {
    const bool as_opened = view.sort == 0 && filter_label(view.filter) == filter_label(ShipFilter{});
    if (as_opened && book.turn_history.summary) return summary_text(*book.turn_history.summary);
    return counts_of(list) + "  sort: " + ship_sorts()[static_cast<std::size_t>(view.sort)].label +
           "  filter: " + filter_label(view.filter, &book.relations, book.race);
}

}  // namespace

void draw_known_ships(const Book& book, const KnownShipsView& view, const KnownShips& list, int top, int bar) {
    // The orders by distance and by turns show what they order by: the threat view's
    // columns.
    const bool threats = view.filter.threats_only || ship_sorts()[static_cast<std::size_t>(view.sort)].measures;
    blank_row(blank_top_row, plain_colour);
    blank_row(title_row, title_colour);
    put_text(first_col, title_row, title_of(book, view, list), text_width, title_colour);
    put_columns(book, nullptr, threats, head_row, heading_colour);
    for (int i = 0; i < list_rows_shown; ++i) {
        const int at = top + i;
        const int screen_row = first_list_row + i;
        if (at >= static_cast<int>(list.rows.size())) {
            blank_row(screen_row, plain_colour);
            continue;
        }
        const KnownShip& shown = list.rows[static_cast<std::size_t>(at)];
        put_columns(book, &shown, threats, screen_row, at == bar ? bar_colour : line_colour(entry_of(book, shown)));
    }
    blank_row(keys_row, keys_colour);
    static const std::string keys_line = known_ships_key_line(text_width);
    put_text(first_col, keys_row, keys_line, text_width, keys_colour);
}

}  // namespace vexlor
