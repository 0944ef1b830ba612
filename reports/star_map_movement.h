#pragma once
// The star map's movement layers: where each ship has been (its track, fading with age)
// and where a sighted ship is heading (its estimated course line). Chart coordinates are
// the game's, y negated (the chart group turns y upwards).

#include <cstdint>
#include <functional>
#include <string>

#include "reports/star_map.h"

namespace vexlor {

struct ship_entry;

// Whether the star map draws entry `e`: every entry the printed list holds (heading not 0),
// and a sighted ship of a known race whose heading 0 is due north because it moves.
bool on_star_map(const ship_entry& e);

// A track fades in steps: step 0 for the segment that ends in the newest turn, then one
// step per doubling of its age (1, 2-3, 4-7, ... turns), the last step for anything older.
inline constexpr int track_fade_steps = 7;
int track_fade_step(long long age);
double track_fade_opacity(int step);

// The turn the tracks' ages count from: current_turn when known, else the newest turn
// any track reaches.
int newest_turn(const ShipTracks& tracks);

// Calls visit(x, y) for every point a drawn ship's track or course line reaches.
void for_each_movement_point(const Book& book, const ShipTracks* tracks,
                             const std::function<void(double, double)>& visit);

// The tracks of the drawn ships: one group per ship, one polyline per fading step.
void write_tracks(std::string& out, const Book& book, const ShipTracks& tracks);

// The estimated course lines of the drawn sighted ships.
void write_courses(std::string& out, const Book& book);

}  // namespace vexlor
