/*
 * Turns headings into chart directions and back, and projects a ship's position one turn ahead.
 * estimated_course combines heading_direction with turn_distance, then clamps the end to the
 * 16-bit range. heading_toward is the reverse of heading_direction, to the nearest whole degree.
 */
#include "book/course.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "book/ship_entry.h"

namespace vexlor {
namespace {

constexpr double lowest = std::numeric_limits<std::int16_t>::min();
constexpr double highest = std::numeric_limits<std::int16_t>::max();

double in_file_range(double coordinate) { return std::clamp(coordinate, lowest, highest); }

}  // namespace

// The remainder of a negative heading is negative, so 360 is added before the second one: -90
// becomes 270.
Direction heading_direction(int heading_degrees) {
    // Whole degrees first, so the compass points come out exact (sin 180 is not 0 in
    // floating point).
    const int degrees = ((heading_degrees % 360) + 360) % 360;
    switch (degrees) {
        case 0: return {0, 1};
        case 90: return {1, 0};
        case 180: return {0, -1};
        case 270: return {-1, 0};
        default: break;
    }
    const double radians = degrees * std::numbers::pi / 180;
    return {std::sin(radians), std::cos(radians)};
}

int heading_toward(double dx, double dy) {
    if (dx == 0 && dy == 0) return 0;
    // atan2(east, north) counts clockwise from north; exact on the compass points.
    const double degrees = std::atan2(dx, dy) * 180 / std::numbers::pi;
    const long whole = std::lround(degrees);
    // atan2 gives -180 to 180, so due west arrives as -90 and leaves as 270; rounding comes first,
    // so -0.4 gives 0 and never 360.
    return static_cast<int>(((whole % 360) + 360) % 360);
}

double turn_distance(int warp) {
    if (warp <= 0) return 0;
    const int w = std::min(warp, max_warp);
    return static_cast<double>(w) * w;
}

std::optional<CourseLine> estimated_course(const ship_entry& entry) {
    if (!heading_known(entry) || entry.warp <= 0) return std::nullopt;
    const Direction d = heading_direction(entry.heading);
    const double length = turn_distance(entry.warp);
    // Each axis is clamped by itself: from x 32760 at heading 90 and warp 9, the end is 32767, not
    // 32841. A slanting course cut this way changes its angle.
    return CourseLine{static_cast<double>(entry.x), static_cast<double>(entry.y), in_file_range(entry.x + length * d.dx),
                      in_file_range(entry.y + length * d.dy)};
}

}  // namespace vexlor
