#pragma once
// Fitting a chart to what is known: the rectangle that shows every ship and planet but
// the far outliers, so one ship far away (or one absurd recorded position) cannot squeeze
// the map into a dot; and where on its edge a point outside it is marked. The terminal's
// map and vexlor.svg fit alike. Chart coordinates are the game's, y upward.

#include <optional>
#include <vector>

namespace vexlor {

// A point the chart must show, with the room it needs around it (a jump circle).
struct ChartPoint {
    double x = 0, y = 0;
    double reach = 0;
};

// A rectangle of the chart, edges included.
struct ChartBounds {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;

    bool contains(double x, double y) const { return x >= min_x && x <= max_x && y >= min_y && y <= max_y; }
    double centre_x() const { return (min_x + max_x) / 2; }
    double centre_y() const { return (min_y + max_y) / 2; }
};

// How far the middle half of the points may be spread before a point counts as far
// outside: three times that spread beyond it on either axis (Tukey's far fences), the
// spread taken as at least `least_spread`, so a tight cluster does not make everything
// near it an outlier.
inline constexpr double far_fence_factor = 3;
// At most this share of the points (and at least one) is ever left out, the farthest first.
inline constexpr double most_left_out = 0.02;

// The bounds of `points`, each with its reach around it, leaving out the far outliers;
// none for no points.
std::optional<ChartBounds> fit_chart(const std::vector<ChartPoint>& points, double least_spread = 100);

// Where the line from the middle of `bounds` to (x, y), a point outside them, crosses
// their edge: the place of the mark that tells of something that way.
ChartPoint edge_point(const ChartBounds& bounds, double x, double y);

}  // namespace vexlor
