#include "views/track_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "book/book.h"
#include "book/course.h"
#include "book/estimate.h"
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

// "sighted" from the target or ship file, "position" from a position record alone (its
// warp and heading are the last sighting's).
const char* kind_of(TurnSource source) { return source == TurnSource::position ? "position" : "sighted"; }

// One row: the turn (or "~now"), its kind, the position, the warp (for an own ship the
// distance moved per turn since the row before, which the files never give as a warp),
// the heading, the distance moved and the planet there.
struct TrackRow {
    std::string turn, kind;
    std::int16_t x, y;
    std::string warp;
    int heading;
    std::string moved;
    int seen_by = 0;  // the ally whose files gave the row, 0 for the player's own
};

std::string row_text(const TrackRow& r, const PlanetTable& planets) {
    char heading[16] = "???";
    if (r.heading >= 0) std::snprintf(heading, sizeof heading, "%d", r.heading);
    char location[20];
    checklocation(location, planets, r.x, r.y);
    char row[128];
    std::snprintf(row, sizeof row, "%5s %-8s %6d,%-6d %6s %7s %7s  ", r.turn.c_str(), r.kind.c_str(), r.x, r.y,
                  r.warp.c_str(), heading, r.moved.c_str());
    // An ally's row says whose it is before the planet, which the window's edge may cut.
    const std::string seen_by = r.seen_by != 0 ? "seen by " + race_label(static_cast<std::int16_t>(r.seen_by)) + "  " : "";
    return row + seen_by + std::string(text_of(location));
}

std::string one_decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string track_row(const Sighting& s, const Sighting* before, const PlanetTable& planets, int race) {
    const double moved = before ? jump_distance(before->x, before->y, s.x, s.y) : 0;
    std::string warp = std::to_string(s.warp);
    if (s.owner == race && race >= 1) {
        const int turns = before ? s.turn - before->turn : 0;
        warp = turns > 0 ? one_decimal(moved / turns) : "-";
    }
    return row_text({std::to_string(s.turn), kind_of(s.source), s.x, s.y, warp, s.heading,
                     before ? one_decimal(moved) : "-", s.source_race},
                    planets);
}

std::int16_t whole(double coordinate) { return static_cast<std::int16_t>(std::lround(coordinate)); }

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

const char* const track_heads = " Turn Kind        Position     Warp Heading   Moved  Planet";

std::vector<std::string> track_rows(const History& history, int slot, const PlanetTable& planets, int race) {
    const std::vector<Sighting> track = track_of(history, slot);
    std::vector<std::string> rows;
    for (std::size_t k = track.size(); k-- > 0;) {
        rows.push_back(track_row(track[k], k > 0 ? &track[k - 1] : nullptr, planets, race));
    }
    return rows;
}

std::optional<std::string> estimate_row(const Book& book, int slot, const PlanetTable& planets) {
    if (slot < 0 || slot >= book_slots) return std::nullopt;
    const PositionNow now = position_now(book, slot);
    if (!now.estimated) return std::nullopt;
    const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
    return row_text({"~now", "estimate", whole(now.at.x), whole(now.at.y), std::to_string(std::min<int>(e.warp, max_warp)),
                     e.heading, one_decimal(distance_between(position_of(e), now.at))},
                    planets);
}

void show_track(Book& book, int ship) {
    PlanetTable planets;
    loadplanets(planets);  // without the star map every position is "In deep space"
    std::vector<std::string> rows = track_rows(book.turn_history.history, ship - 1, planets, book.race);
    if (const auto estimate = estimate_row(book, ship - 1, planets); estimate && !rows.empty()) {
        rows.insert(rows.begin(), *estimate);
    }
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
