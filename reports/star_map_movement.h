#pragma once
// The star map's movement layers: where each ship has been (its track, fading with age)
// and where a sighted ship is heading (its estimated course line). Chart coordinates are
// the game's, y negated (the chart group turns y upwards).

#include <cstdint>
#include <string>

#include "reports/star_map.h"

namespace vexlor {

struct ship_entry;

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
