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

// Whether the star map draws entry `e`: every ship the book knows and every contact,
// whatever its heading (the printed list's rule leaves out a ship heading north, 0).
bool on_star_map(const ship_entry& e);

// The class that gives race `owner`'s marks and lines their colour ("race1".."race11",
// "race-none").
std::string race_class(std::int16_t owner);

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

// The radius of the hollow mark at an estimated position, in game units.
inline constexpr double estimate_radius = 6;

// Each drawn ship whose position now is an estimate: a dotted line from its last
// position to a hollow mark at the estimate, titled with the estimate and its age.
void write_estimates(std::string& out, const Book& book);

}  // namespace vexlor
