#pragma once
// Moving the map's selection by the arrow keys: to the nearest ship that lies the way of
// the arrow.

#include <optional>
#include <vector>

namespace vexlor {

// A ship on the chart: its number (1..500) and position, y upward.
struct ChartShip {
    int ship = 0;
    double x = 0, y = 0;
};

// The four ways of the arrow keys; north is +y.
enum class Compass { east, north, west, south };

// The ship nearest to `from` (by straight distance) among `ships` that lie within 45
// degrees of `way` as seen from it, the 45 degrees themselves included; on equal
// distances the lowest number. Ships at `from`'s own position lie no way. None when no
// ship lies that way: the selection stays.
std::optional<int> nearest_toward(const std::vector<ChartShip>& ships, const ChartShip& from, Compass way);

// The next ship (+1) or the one before (-1) by number among `ships`, after or before
// `from`, wrapping around; none for no ships.
std::optional<int> next_by_number(const std::vector<ChartShip>& ships, int from, int step);

}  // namespace vexlor
