/*
 * Picks the next ship for the map's selection, by direction or by number. Both searches make one
 * pass over the ships in whatever order they come, and return a ship number, or nothing when no
 * ship fits.
 */
#include "book/chart_select.h"

#include <cmath>

namespace vexlor {
namespace {

// How far `d` goes along `way`, and how far across it.
struct Along {
    double ahead, across;
};

Along along(Compass way, double dx, double dy) {
    switch (way) {
    case Compass::east: return {dx, dy};
    case Compass::north: return {dy, dx};
    case Compass::west: return {-dx, dy};
    case Compass::south: return {-dy, dx};
    }
    return {0, 0};
}

}  // namespace

std::optional<int> nearest_toward(const std::vector<ChartShip>& ships, const ChartShip& from, Compass way) {
    std::optional<int> best;
    double best_distance = 0;
    for (const ChartShip& s : ships) {
        if (s.ship == from.ship) continue;
        const double dx = s.x - from.x, dy = s.y - from.y;
        const Along a = along(way, dx, dy);
        // Ships behind or at the same position drop out first. An offset of (30, 30) counts as
        // both east and north, (30, 40) only as north.
        if (a.ahead <= 0 || std::abs(a.across) > a.ahead) continue;
        // The squared distance ranks ships as the distance would, without a root.
        const double distance = dx * dx + dy * dy;
        if (!best || distance < best_distance || (distance == best_distance && s.ship < *best)) {
            best = s.ship;
            best_distance = distance;
        }
    }
    return best;
}

// The ship `from` need not be in the list: among 3, 7 and 12, a step back from 5 gives 3, and a
// step on from 12 wraps to 3. Any step not above 0 goes back.
std::optional<int> next_by_number(const std::vector<ChartShip>& ships, int from, int step) {
    std::optional<int> first, last, after, before;
    for (const ChartShip& s : ships) {
        if (!first || s.ship < *first) first = s.ship;
        if (!last || s.ship > *last) last = s.ship;
        if (s.ship > from && (!after || s.ship < *after)) after = s.ship;
        if (s.ship < from && (!before || s.ship > *before)) before = s.ship;
    }
    if (step > 0) return after ? after : first;
    return before ? before : last;
}

}  // namespace vexlor
