// The map's key loop: a canvas drawn afresh for every key, shown behind cells that all
// see through to it, so the pop-ups opened from the map (the detail window, the track,
// a note, the key list) cover it and give it back like any screen.

#include "views/map_view.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "book/book.h"
#include "book/planets.h"
#include "screen/console.h"
#include "screen/key_list.h"
#include "screen/prompt.h"
#include "screen/saved_area.h"
#include "views/detail_window.h"
#include "views/intercept_popup.h"
#include "views/page_view.h"
#include "views/track_window.h"

namespace vexlor {
namespace {

// Everything the map knows while it is open.
struct MapSession {
    MapSession(Book& shown, int start);

    Book& book;
    PlanetTable planets;
    ShipTracks tracks;
    MapData data{book, planets, tracks};
    std::vector<ChartShip> ships;
    ChartBounds bounds;
    MapView view;
    MapFrame frame;
    TerminalShape shape{0, 0, true};
    bool done = false;
    std::optional<int> go_to;

    const ship_entry* selected() const {
        return view.selected > 0 ? &book.entry[static_cast<std::size_t>(view.selected - 1)] : nullptr;
    }
    void fit_to_terminal();
    void centre_on_selection();
    void select(int ship);
};

// The ship under the bar if it is on the map, else the first own ship, else none.
int first_selection(const Book& book, int start) {
    if (start >= 1 && start <= book_slots && on_map(book.entry[static_cast<std::size_t>(start - 1)])) return start;
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        if (is_own(e, book.race)) return slot + 1;
    }
    return 0;
}

MapSession::MapSession(Book& shown, int start) : book(shown) {
    loadplanets(planets);
    tracks = tracks_from_history(book.turn_history.history);
    ships = map_ships(book);
    bounds = map_bounds(data);
    view.selected = first_selection(book, start);
    view.centre_x = bounds.centre_x();
    view.centre_y = bounds.centre_y();
}

// The terminal's size decides the scale that fits; a terminal that changed size since
// the last key gets the map fitted again, at the same zoom.
void MapSession::fit_to_terminal() {
    const TerminalShape now = terminal_shape();
    if (now.cols == shape.cols && now.rows == shape.rows && now.braille == shape.braille) return;
    shape = now;
    frame = map_frame(shape);
    view.fit_scale = fitted_scale(bounds, frame);
    centre_on_selection();
}

// As near the selection as the known universe reaches: the view's middle is kept so far
// inside the fitted bounds that the chart shows no more of what lies beyond them than it
// must (at the fitted scale the middle of everything known). A selection outside the
// bounds is put in the middle all the same.
void MapSession::centre_on_selection() {
    const ship_entry* e = selected();
    if (!e) return;
    const double half_w = frame.points_wide() / 2.0 * view.scale();
    const double half_h = frame.points_high() / 2.0 * view.scale() * frame.aspect;
    const auto kept = [](double at, double low, double high, double half) {
        if (high - low <= 2 * half) return (low + high) / 2;
        return std::clamp(at, low + half, high - half);
    };
    view.centre_x = kept(e->x, bounds.min_x, bounds.max_x, half_w);
    view.centre_y = kept(e->y, bounds.min_y, bounds.max_y, half_h);
    if (!on_chart(view, frame, e->x, e->y, 1)) {
        view.centre_x = e->x;
        view.centre_y = e->y;
    }
}

// The view follows the selection when it comes near the chart's edge or leaves it.
void MapSession::select(int ship) {
    view.selected = ship;
    const ship_entry* e = selected();
    if (e && !on_chart(view, frame, e->x, e->y, 1)) centre_on_selection();
}

const ChartShip* chart_ship(const MapSession& s) {
    const auto hit = std::find_if(s.ships.begin(), s.ships.end(), [&s](const ChartShip& c) { return c.ship == s.view.selected; });
    return hit == s.ships.end() ? nullptr : &*hit;
}

void move_toward(MapSession& s, Compass way) {
    const ChartShip* from = chart_ship(s);
    if (!from) return;
    if (const auto next = nearest_toward(s.ships, *from, way)) s.select(*next);
}
void move_east(MapSession& s) { move_toward(s, Compass::east); }
void move_north(MapSession& s) { move_toward(s, Compass::north); }
void move_west(MapSession& s) { move_toward(s, Compass::west); }
void move_south(MapSession& s) { move_toward(s, Compass::south); }

void step_number(MapSession& s, int step) {
    if (const auto next = next_by_number(s.ships, s.view.selected, step)) s.select(*next);
}
void next_ship(MapSession& s) { step_number(s, 1); }
void previous_ship(MapSession& s) { step_number(s, -1); }

void zoom_in(MapSession& s) {
    if (s.view.scale() <= finest_scale) return;
    ++s.view.zoom;
    s.centre_on_selection();
}
void zoom_out(MapSession& s) {
    if (s.view.zoom == 0) return;
    --s.view.zoom;
    s.centre_on_selection();
}
void fit_all(MapSession& s) {
    s.view.zoom = 0;
    s.view.centre_x = s.bounds.centre_x();
    s.view.centre_y = s.bounds.centre_y();
}

void open_details(MapSession& s) {
    if (const ship_entry* e = s.selected()) show_ship_details(s.book, *e);
}
void open_track(MapSession& s) {
    if (s.view.selected > 0) show_track(s.book, s.view.selected);
}
void open_intercept(MapSession& s) {
    if (s.view.selected > 0) show_intercept(s.book, s.view.selected);
}

// As on the page: the typed text replaces the note, an empty one clears it; Escape
// keeps the note as it was.
bool any_code(std::uint8_t) { return true; }
void type_note(MapSession& s) {
    if (s.view.selected == 0) return;
    const auto typed = ask("Note:", notes_width - 1, any_code);
    if (!typed) return;
    ship_entry& e = s.book.entry[static_cast<std::size_t>(s.view.selected - 1)];
    const std::size_t length = std::min(typed->size(), sizeof e.notes - 1);
    std::memcpy(e.notes, typed->data(), length);
    e.notes[length] = '\0';
}

void go_to_selected(MapSession& s) {
    if (s.view.selected > 0) s.go_to = s.view.selected;
    s.done = true;
}
void close_map(MapSession& s) { s.done = true; }
void show_keys(MapSession&) { show_key_list(map_key_lines()); }
void switch_tracks(MapSession& s) { s.view.tracks = !s.view.tracks; }
void switch_courses(MapSession& s) { s.view.courses = !s.view.courses; }
void switch_names(MapSession& s) { s.view.all_names = !s.view.all_names; }

// A key of the map: what it is, its names, and its action. Keys that share a legend
// word share its entry on the legend row; a key with no legend word is only in the lists.
struct MapAction {
    KeyEvent key;
    const char* label;
    const char* legend_key;   // its name on the legend row
    const char* legend_word;  // what it does there, or null
    const char* what;
    void (*act)(MapSession&);
};

constexpr KeyEvent plain(std::uint8_t code) { return {KeyEvent::Kind::plain, code}; }
constexpr KeyEvent extended(std::uint8_t code) { return {KeyEvent::Kind::extended, code}; }

// Most needed first: the legend row shows as many as its width holds.
const MapAction map_actions[] = {
    {extended(scan::up), "Up", "\x18", "move", "select the nearest ship northward (within 45 degrees)", move_north},
    {extended(scan::down), "Down", "\x19", "move", "select the nearest ship southward", move_south},
    {extended(scan::left), "Left", "\x1b", "move", "select the nearest ship westward", move_west},
    {extended(scan::right), "Right", "\x1a", "move", "select the nearest ship eastward", move_east},
    {plain('+'), "+", "+", "zoom", "zoom in around the selected ship (twice as near)", zoom_in},
    {plain('-'), "-", "-", "zoom", "zoom out (down to everything known)", zoom_out},
    {plain(key::enter), "Enter", "Enter", "ship", "detail window of the selected ship", open_details},
    {plain('T'), "T", "T", "track", "track of the selected ship", open_track},
    {plain('N'), "N", "N", "note", "type a note for the selected ship", type_note},
    {plain(' '), "Space", "Space", "go", "close the map, the bar on the selected ship", go_to_selected},
    {plain(key::escape), "Escape", "Esc", "back", "close the map, the browser as it was", close_map},
    {plain('?'), "?", "?", "keys", "this list of keys", show_keys},
    {plain(key::tab), "Tab", "Tab", "next", "select the next ship by number", next_ship},
    {extended(scan::shift_tab), "Shift-Tab", "", "next", "select the ship before by number", previous_ship},
    {plain('0'), "0", "0", "fit", "fit everything known again", fit_all},
    {plain('R'), "R", "R", "tracks", "tracks on or off", switch_tracks},
    {plain('C'), "C", "C", "courses", "course lines on or off", switch_courses},
    {plain('P'), "P", "P", "names", "every planet name in view, or those near the selection", switch_names},
    {plain('I'), "I", "I", "plan", "intercept planner for the selected ship", open_intercept},
};

// Small letters act as their capitals.
KeyEvent folded(KeyEvent k) {
    if (k.kind == KeyEvent::Kind::plain && k.code >= 'a' && k.code <= 'z') k.code = static_cast<std::uint8_t>(k.code - 32);
    return k;
}

void run_key(MapSession& s, KeyEvent k) {
    k = folded(k);
    for (const MapAction& a : map_actions) {
        if (a.key.kind == k.kind && a.key.code == k.code) {
            a.act(s);
            return;
        }
    }
}

bool is_letter(const char* label) { return label[0] >= 'A' && label[0] <= 'Z' && label[1] == '\0'; }

}  // namespace

std::vector<MapKeyName> map_keys() {
    std::vector<MapKeyName> keys;
    for (const MapAction& a : map_actions) keys.push_back({a.label, a.what});
    return keys;
}

std::vector<KeyHelp> map_key_lines() {
    std::vector<KeyHelp> lines;
    for (const MapAction& a : map_actions) {
        std::string keys = a.label;
        if (is_letter(a.label)) keys += std::string(" ") + static_cast<char>(a.label[0] + 32);
        lines.push_back({keys, a.what});
    }
    return lines;
}

std::vector<LegendEntry> map_legend() {
    std::vector<LegendEntry> legend;
    for (const MapAction& a : map_actions) {
        if (!a.legend_word) continue;
        const auto same = std::find_if(legend.begin(), legend.end(), [&a](const LegendEntry& e) { return e.second == a.legend_word; });
        if (same != legend.end()) {
            same->first += a.legend_key;
        } else {
            legend.push_back({a.legend_key, a.legend_word});
        }
    }
    return legend;
}

std::optional<int> show_map(Book& book, int start) {
    const SavedCursor cursor;
    const SavedArea covered(1, 1, screen_cols, screen_rows);
    MapSession s(book, start);
    const std::vector<LegendEntry> legend = map_legend();
    _setcursortype(no_cursor);
    see_through(1, 1, screen_cols, screen_rows);
    while (!s.done) {
        s.fit_to_terminal();
        set_backdrop(draw_map(s.data, s.view, s.frame, legend));
        run_key(s, wait_for_key());
    }
    clear_backdrop();
    return s.go_to;
}

}  // namespace vexlor
