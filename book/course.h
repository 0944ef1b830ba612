#pragma once
// Where a sighted ship is heading: its heading as a direction on the chart, and the line
// it would cover in one turn at its warp factor. An estimate: the host only tells the
// heading and warp it last saw.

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

// The distance a ship covers in one turn at warp `warp`: warp squared light-years.
double turn_distance(int warp);

struct CourseLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The estimated course of a sighted ship: from its position along its heading, one turn's
// distance long, its end kept inside the coordinates a file can hold. None for an own ship
// (heading -1: not known) or any other negative heading, and none at warp 0 or below.
std::optional<CourseLine> estimated_course(const ship_entry& entry);

}  // namespace vexlor
