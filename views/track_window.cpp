#include "views/track_window.h"

#include <algorithm>
#include <cstdio>

#include "book/book.h"
#include "book/jump_range.h"
#include "book/planets.h"
#include "book/records.h"
#include "book/ship_entry.h"
#include "screen/console.h"
#include "screen/notice.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "screen/scroll.h"
#include "screen/terminal.h"

namespace vexlor {
namespace {

// The window, frame included, and the rows of its inside.
constexpr int window_left = 3, window_top = 3, window_right = 78, window_bottom = 23;
constexpr int text_col = window_left + 2, text_right = window_right - 2;
constexpr int title_row = window_top + 1, head_row = window_top + 2;
constexpr int first_row = window_top + 3, last_row = window_bottom - 1;
constexpr int rows_shown = last_row - first_row + 1;

std::string track_row(const Sighting& s, const Sighting* before, const PlanetTable& planets) {
    char heading[8] = "???";
    if (heading_known(s.heading)) std::snprintf(heading, sizeof heading, "%d", s.heading);
    char moved[16] = "-";
    if (before) std::snprintf(moved, sizeof moved, "%.1f", jump_distance(before->x, before->y, s.x, s.y));
    char location[20];
    checklocation(location, planets, s.x, s.y);
    char row[96];
    std::snprintf(row, sizeof row, "%5d  %6d,%-6d  %6d  %7s  %7s  ", s.turn, s.x, s.y, s.warp, heading, moved);
    return row + std::string(text_of(location));
}

constexpr int text_width = text_right - text_col + 1;

void put_track_line(int row, const std::string& text) { put_text(text_col, row, text, text_width, input_colour); }

// The window drawn afresh, so a row shown before leaves nothing behind.
void draw_track(Book& book, const std::vector<std::string>& rows, int top, const std::string& title) {
    book.my_window(window_left, window_top, window_right, window_bottom, mixed_box, input_colour);
    put_track_line(head_row, track_heads);
    for (int i = 0; i < rows_shown; ++i) {
        const auto at = static_cast<std::size_t>(top + i);
        if (at < rows.size()) put_track_line(first_row + i, rows[at]);
    }
    const bool more = rows.size() > static_cast<std::size_t>(rows_shown);
    const std::string shown = more ? "  rows " + std::to_string(top + 1) + "-" +
                                         std::to_string(std::min<std::size_t>(rows.size(), static_cast<std::size_t>(top + rows_shown))) +
                                         " of " + std::to_string(rows.size()) + ", Up/Down"
                                   : std::string();
    put_track_line(title_row, title + shown);
}

// The row below the screen while the track is shown: its keys, and the ship.
std::string track_status(int ship, int count) {
    const std::string where = "ship " + std::to_string(ship);
    const std::size_t room = static_cast<std::size_t>(screen_cols) - where.size() - 2;
    return status_row(count > rows_shown ? key_hints(track_window_keys(), room) : "any key closes", where, screen_cols);
}

// The first row shown after `key`, or -1 when the key closes the window: any key but the
// scroll keys, and every key when the track fits.
int scrolled(const KeyEvent& key, int top, int count) {
    const auto move = scroll_move_of(key);
    if (!move || count <= rows_shown) return -1;
    return scrolled_top(top, *move, count, rows_shown);
}

}  // namespace

std::vector<KeyHelp> track_window_keys() {
    return {
        {"Up Down", "scroll a line", "Up Down line", 1},
        {"PgUp PgDn", "scroll a page", "PgUp PgDn page", 2},
        {"Home End", "the newest or the oldest sighting", "Home End ends", 3},
        {"any other key", "close the track (any key, when the track fits the window)", "other keys close", 4},
    };
}

const char* const track_heads = " Turn     Position      Warp  Heading    Moved  Planet";

std::vector<std::string> track_rows(const History& history, int slot, const PlanetTable& planets) {
    const std::vector<Sighting> track = track_of(history, slot);
    std::vector<std::string> rows;
    for (std::size_t k = track.size(); k-- > 0;) rows.push_back(track_row(track[k], k > 0 ? &track[k - 1] : nullptr, planets));
    return rows;
}

void show_track(Book& book, int ship) {
    PlanetTable planets;
    loadplanets(planets);  // without the star map every position is "In deep space"
    const std::vector<std::string> rows = track_rows(book.turn_history.history, ship - 1, planets);
    if (rows.empty()) {
        show_notice("Ship " + std::to_string(ship) + ": nothing recorded in the history", panel_colour);
        return;
    }
    const ship_entry& e = book.entry[static_cast<std::size_t>(ship - 1)];
    const std::string_view name = text_of(e.name);
    const std::string title = "Track of ship " + std::to_string(ship) + (name.empty() ? "" : ": " + std::string(name));
    {
        const SavedArea whole_screen(1, 1, screen_cols, screen_rows);
        const int count = static_cast<int>(rows.size());
        set_status_line(track_status(ship, count));
        for (int top = 0; top >= 0; top = scrolled(wait_for_key(), top, count)) draw_track(book, rows, top, title);
    }
    textattr(after_popup_colour);
}

}  // namespace vexlor
