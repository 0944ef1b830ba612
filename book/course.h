#pragma once
// Where a sighted ship is heading: its heading as a direction on the chart, the distance
// it covers in one turn at its warp, and the heading that steers from one point toward
// another. The one heading convention of every screen and file: degrees clockwise from
// north (+y). An estimate: the host only tells the heading and warp it last saw.

#include <cstdint>
#include <optional>

namespace vexlor {

struct ship_entry;

// A unit step on the chart, x east, y north.
struct Direction {
    double dx = 0, dy = 0;
};

// The host's convention: a heading counts degrees clockwise from north (+y), so 0 points
// to +y, 90 to +x, 180 to -y and 270 to -x. Any number of degrees is taken modulo 360.
Direction heading_direction(int heading_degrees);

// The whole-degree heading (0..359) that points along (dx, dy), rounded to the nearest
// degree; 0 for no offset at all.
int heading_toward(double dx, double dy);

// The fastest warp a ship flies: warp 9, 81 light-years a turn.
inline constexpr int max_warp = 9;

// The distance a ship covers in one turn at warp `warp`: warp squared light-years, at
// most max_warp squared (a file's larger warp is no faster ship); 0 at warp 0 or below.
double turn_distance(int warp);

struct CourseLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The estimated course of a sighted ship: from its position along its heading, one turn's
// distance long, its end kept inside the coordinates a file can hold. None for a heading
// that is not known (below 0: the ship file gives -1) and none at warp 0 or below.
std::optional<CourseLine> estimated_course(const ship_entry& entry);

}  // namespace vexlor
