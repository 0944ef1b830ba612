/*
 * Finds the rectangle a chart should show and the place on its edge that stands for a point
 * outside. fit_chart sets fences on each axis from the quartiles, ranks the points beyond them by
 * how many spreads they lie out, drops the worst few and joins the rest with their reach.
 * edge_point then works on such a rectangle alone and needs none of the points.
 */
#include "book/chart_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace vexlor {
namespace {

// The fences of one axis: beyond them a coordinate lies far out, by so many spreads.
struct Fences {
    double low, high, spread;

    double beyond(double v) const { return v < low ? (low - v) / spread : v > high ? (v - high) / spread : 0; }
};

// The quartiles of the values by rank, and the fences three spreads outside them.
Fences fences_of(std::vector<double> values, double least_spread) {
    // There must be at least one value, or n - 1 wraps around; fit_chart turns an empty list away
    // first.
    const std::size_t n = values.size();
    const auto q1 = values.begin() + static_cast<std::ptrdiff_t>((n - 1) / 4);
    std::nth_element(values.begin(), q1, values.end());
    // Copied before the second nth_element, which may put another value in this place.
    const double low = *q1;
    // The upper rank rounds up where the lower rounds down: five values give indices 1 and 3, two
    // give 0 and 1.
    const auto q3 = values.begin() + static_cast<std::ptrdiff_t>((3 * (n - 1) + 3) / 4);
    std::nth_element(values.begin(), q3, values.end());
    const double high = *q3;
    const double spread = std::max(high - low, least_spread);
    // Quartiles 1000 and 1200 give a spread of 200 and fences at 400 and 1800; a value of 2200 is
    // then 2 spreads beyond.
    return {low - far_fence_factor * spread, high + far_fence_factor * spread, spread};
}

}  // namespace

std::optional<ChartBounds> fit_chart(const std::vector<ChartPoint>& points, double least_spread) {
    if (points.empty()) return std::nullopt;
    std::vector<double> xs, ys;
    xs.reserve(points.size());
    ys.reserve(points.size());
    for (const ChartPoint& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const Fences fx = fences_of(std::move(xs), least_spread);
    const Fences fy = fences_of(std::move(ys), least_spread);
    // The far outliers, farthest first; only the first few are left out.
    std::vector<std::pair<double, std::size_t>> far;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double beyond = std::max(fx.beyond(points[i].x), fy.beyond(points[i].y));
        // Negated, so the ascending sort puts the farthest first; equal distances go by index.
        if (beyond > 0) far.emplace_back(-beyond, i);
    }
    std::sort(far.begin(), far.end());
    // The share is cut to a whole number: 120 points allow 2 to be left out, 40 points still allow
    // 1.
    const auto limit = std::max<std::size_t>(1, static_cast<std::size_t>(most_left_out * static_cast<double>(points.size())));
    std::vector<bool> left_out(points.size(), false);
    for (std::size_t k = 0; k < far.size() && k < limit; ++k) left_out[far[k].second] = true;

    std::optional<ChartBounds> bounds;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (left_out[i]) continue;
        const ChartPoint& p = points[i];
        // Reach counts only here; the fences judge a point by its position alone.
        const ChartBounds around{p.x - p.reach, p.y - p.reach, p.x + p.reach, p.y + p.reach};
        if (!bounds) {
            bounds = around;
            continue;
        }
        bounds->min_x = std::min(bounds->min_x, around.min_x);
        bounds->min_y = std::min(bounds->min_y, around.min_y);
        bounds->max_x = std::max(bounds->max_x, around.max_x);
        bounds->max_y = std::max(bounds->max_y, around.max_y);
    }
    return bounds;
}

ChartPoint edge_point(const ChartBounds& bounds, double x, double y) {
    const double cx = bounds.centre_x(), cy = bounds.centre_y();
    const double dx = x - cx, dy = y - cy;
    const double half_x = (bounds.max_x - bounds.min_x) / 2, half_y = (bounds.max_y - bounds.min_y) / 2;
    // The offset shrinks by the tighter axis and keeps its direction. In bounds 0..200 by 0..100,
    // the point (500, 150) gives t = 0.25 and the mark (200, 75). A point inside keeps t = 1 and
    // comes back unchanged.
    double t = 1;
    if (std::abs(dx) > half_x) t = std::min(t, half_x / std::abs(dx));
    if (std::abs(dy) > half_y) t = std::min(t, half_y / std::abs(dy));
    return {cx + dx * t, cy + dy * t, 0};
}

}  // namespace vexlor
