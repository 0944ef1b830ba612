#pragma once
// What the star map on the terminal, vexlor.svg and vexlor.html draw alike: which
// entries stand on the chart, the ships' tracks from the history and how they fade with
// age, the points a chart must show, and the races' colours.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "book/chart_fit.h"
#include "book/history.h"
#include "book/planets.h"
#include "book/ship_entry.h"

namespace vexlor {

class Book;

// Where one ship has been: one point per recorded turn.
struct TrackPoint {
    int turn;
    std::int16_t x, y;
};

// Every slot's recorded positions, oldest first, and the turn they run up to (0 when no
// turn is known). Filled from the history beside the book; the maps need nothing else of it.
struct ShipTracks {
    std::array<std::vector<TrackPoint>, book_slots> by_slot;
    int current_turn = 0;
};

// Each slot's recorded positions, oldest first, and the history's last turn.
ShipTracks tracks_from_history(const History& history);

// The turn the tracks' ages count from: current_turn when known, else the newest turn
// any track reaches.
int newest_turn(const ShipTracks& tracks);

// Whether the charts draw entry `e`: every ship the book knows and every contact,
// whatever its heading (the printed list's rule leaves out a ship heading north, 0).
bool on_star_map(const ship_entry& e);

// A track fades in steps: step 0 for the segment that ends in the newest turn, then one
// step per doubling of its age (1, 2-3, 4-7, ... turns), the last step for anything older.
inline constexpr int track_fade_steps = 7;
int track_fade_step(long long age);
// How strongly a segment of fading step `step` is drawn, 1 fully, down to about 0.1.
double track_fade_opacity(int step);

// Calls visit(x, y) for every point a charted ship's track (with `tracks`) or course
// line reaches.
void for_each_movement_point(const EntryTable& entries, const ShipTracks* tracks,
                             const std::function<void(double, double)>& visit);

// Every point a chart of `book` must show: the planets, the charted ships (own ships
// with their jump circle, jump_range, around them), the points of their tracks and
// course lines, and their estimated positions now.
std::vector<ChartPoint> chart_points(const Book& book, const PlanetTable& planets, const ShipTracks* tracks);

// A colour as red, green and blue, 0 to 255 each.
struct Rgb {
    std::uint8_t r, g, b;
};
// The colour of race `owner`'s marks and lines; one grey for a number that names no race.
Rgb race_rgb(std::int16_t owner);
// The ring around an ally's ship on the star maps, whatever its race: a bright green that
// no race's colour is near.
inline constexpr Rgb ally_rgb{0x66, 0xff, 0x00};

}  // namespace vexlor
