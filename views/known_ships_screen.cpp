#include "views/known_ships_screen.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "book/book.h"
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

std::string number_text(const Book&, const KnownShip& row) {
    char text[8];
    std::snprintf(text, sizeof text, "%4d", row.ship);
    return text;
}
std::string race_text(const Book& book, const KnownShip& row) { return race_label(entry_of(book, row).owner); }
std::string hull_text(const Book& book, const KnownShip& row) { return book.hull_label(entry_of(book, row).hull); }
std::string name_text(const Book& book, const KnownShip& row) { return std::string(text_of(entry_of(book, row).name)); }
std::string seen_text(const Book& book, const KnownShip& row) { return seen_this_turn(entry_of(book, row)) ? "yes" : ""; }
std::string last_seen_text(const Book& book, const KnownShip& row) {
    const int turn = last_seen_turn(book, entry_of(book, row));
    char text[8] = "";
    if (turn != 0) std::snprintf(text, sizeof text, "%5d", turn);
    return text;
}
std::string distance_text(const Book&, const KnownShip& row) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.1f", row.distance);
    return text;
}
std::string nearest_text(const Book&, const KnownShip& row) {
    char text[8];
    std::snprintf(text, sizeof text, "%4d", row.nearest_own);
    return text;
}
std::string note_text(const Book& book, const KnownShip& row) { return std::string(text_of(entry_of(book, row).notes)); }

// Which views show a column: the threat view trades the last-seen turn for the distance
// and the nearest own ship, so the note keeps some room.
enum class Shown { always, threat_view, other_views };

// One column: its head, its width (0: up to the row's end), the views that show it, and
// the text of a row, cut to the width when drawn.
struct ListColumn {
    const char* head;
    int width;
    Shown shown;
    std::string (*text)(const Book& book, const KnownShip& row);
};
constexpr ListColumn columns[] = {
    {"Ship", 4, Shown::always, number_text},
    {"Race", 11, Shown::always, race_text},
    {"Hull", 16, Shown::always, hull_text},
    {"Name", 19, Shown::always, name_text},
    {"Seen", 4, Shown::always, seen_text},
    {" Last", 5, Shown::other_views, last_seen_text},
    {" Dist", 5, Shown::threat_view, distance_text},
    {"Near", 4, Shown::threat_view, nearest_text},
    {"Note", 0, Shown::always, note_text},
};

constexpr int text_width = last_col - first_col + 1;

// The columns of one row, or their heads when `row` is null, on a blanked row.
void put_columns(const Book& book, const KnownShip* row, bool threats, int screen_row, std::uint8_t colour) {
    blank_row(screen_row, colour);
    int col = first_col;
    for (const ListColumn& c : columns) {
        if (c.shown != Shown::always && (c.shown == Shown::threat_view) != threats) continue;
        const int width = c.width != 0 ? c.width : last_col - col + 1;
        put_text(col, screen_row, row ? c.text(book, *row) : c.head, width, colour);
        col += width + 1;
    }
}

// What this start's turn changed while the list is as it opens first (by number, no
// filter); how it is sorted and filtered once the player changes that.
std::string title_of(const Book& book, const KnownShipsView& view, const KnownShips& list) {
    const bool as_opened = view.sort == 0 && filter_label(view.filter) == filter_label(ShipFilter{});
    if (as_opened && book.turn_history.summary) return summary_text(*book.turn_history.summary);
    return std::to_string(list.rows.size()) + " of " + std::to_string(list.known) + " known  sort: " +
           ship_sorts()[static_cast<std::size_t>(view.sort)].label + "  filter: " + filter_label(view.filter);
}

}  // namespace

void draw_known_ships(const Book& book, const KnownShipsView& view, const KnownShips& list, int top, int bar) {
    const bool threats = view.filter.threats_only;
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
