/*
 * Fills the two rows under the chart. draw_map_rows has selection_text build one long line about
 * the selected ship, which draw_row_text cuts to the canvas width and paints over the full row. It
 * then blanks the legend row and lets draw_legend write the keys on it. Book entries are indexed
 * from 0, while ship numbers and canvas columns start at 1.
 */
#include "views/map_rows.h"

#include <cstdio>
#include <optional>

#include "book/book.h"
#include "book/estimate.h"
#include "book/records.h"

namespace vexlor {
namespace {

constexpr std::uint8_t info_colour = 0x1B;  // light cyan on blue: the selected ship's row
constexpr std::uint8_t legend_key_colour = 0x0F;
constexpr std::uint8_t legend_text_colour = 0x07;

// Blanks the whole row first, so the colour reaches the right edge however short the text is.
void draw_row_text(Canvas& canvas, int row, const std::string& text, std::uint8_t attr) {
    const std::string cut = text.substr(0, static_cast<std::size_t>(canvas.cols()));
    for (int col = 1; col <= canvas.cols(); ++col) canvas.put(col, row, {' ', attr, 0});
    canvas.put_text(1, row, cut.data(), cut.size(), attr);
}

void draw_legend(Canvas& canvas, int row, const std::vector<LegendEntry>& legend) {
    int col = 1;
    for (const auto& [keys, what] : legend) {
        // The last column the entry would fill: "Enter" and "ship" at column 1 end at column 10,
        // and the next entry starts at 13 after two blanks. The first entry that does not fit ends
        // the row, even if a later one is shorter.
        if (col + static_cast<int>(keys.size() + 1 + what.size()) - 1 > canvas.cols()) break;
        canvas.put_text(col, row, keys.data(), keys.size(), legend_key_colour);
        col += static_cast<int>(keys.size()) + 1;
        canvas.put_text(col, row, what.data(), what.size(), legend_text_colour);
        col += static_cast<int>(what.size()) + 2;
    }
}

std::string distance_text(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", d);
    return text;
}

// How old the position is: from the history when it recorded the ship, else whether a
// file of this turn refreshed it. Short, so that the row fits 80 columns.
std::string age_text(const Book& book, int slot) {
    const std::optional<int> age = position_age(book, slot);
    if (!age) return position_current(book.entry[static_cast<std::size_t>(slot)]) ? "now" : "stale";
    if (*age == 0) return "now";
    return std::to_string(*age) + (*age == 1 ? " turn ago" : " turns ago");
}

}  // namespace

std::string selection_text(const Book& book, int ship) {
    // 0 means no selection; this test must come before the number is used as an index.
    if (ship < 1 || ship > book_slots) return " No ship is on the map";
    const int slot = ship - 1;
    const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
    const std::string ally = !is_own(e, book.race) && book.relations.is_ally(e.owner) ? " (ally)" : "";
    std::string text = " " + std::to_string(ship) + " " + race_label(e.owner) + ally + " \"" + std::string(text_of(e.name)) +
                       "\" " + book.hull_label(e.hull) + " (" + std::to_string(e.x) + "," + std::to_string(e.y) + ") " +
                       age_text(book, slot);
    const PositionNow now = position_now(book, slot);
    if (now.estimated) text += " \x1a" + position_text(now);  // an arrow to where it is now
    // 0 stands for none found, as ship numbers start at 1. On equal distances the lower number
    // stays.
    int nearest = 0;
    double nearest_distance = 0;
    for (int other = 0; other < book_slots; ++other) {
        const ship_entry& own = book.entry[static_cast<std::size_t>(other)];
        // An own ship that is selected must not count as its own nearest, at distance 0.
        if (other == slot || !is_own(own, book.race)) continue;
        const double d = distance_between(position_of(e), position_of(own));
        if (nearest == 0 || d < nearest_distance) nearest = other + 1, nearest_distance = d;
    }
    if (nearest != 0) text += ", own " + std::to_string(nearest) + " " + distance_text(nearest_distance) + " ly";
    // The note goes last, so a row too long for the terminal loses the note's end first.
    const std::string_view note = text_of(e.notes);
    if (!note.empty()) text += ": " + std::string(note);
    return text;
}

void draw_map_rows(Canvas& canvas, const MapFrame& frame, const Book& book, int selected,
                   const std::vector<LegendEntry>& legend) {
    draw_row_text(canvas, frame.info_row(), selection_text(book, selected), info_colour);
    // Empty text clears the row, since draw_legend writes only the words and not the gaps between
    // them.
    draw_row_text(canvas, frame.legend_row(), "", legend_text_colour);
    draw_legend(canvas, frame.legend_row(), legend);
}

}  // namespace vexlor
