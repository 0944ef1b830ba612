/*
 * Works out where a ship is by dead reckoning. position_now joins the stored coordinates, the age
 * in turns from the history and the step course_per_turn derives from heading and warp, and
 * position_after moves the point on; closing looks one such step ahead. Nothing is kept between
 * calls.
 */
#include "book/estimate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "book/book.h"
#include "book/course.h"
#include "book/jump_range.h"

namespace vexlor {
namespace {

constexpr double lowest = std::numeric_limits<std::int16_t>::min();
constexpr double highest = std::numeric_limits<std::int16_t>::max();

// Each axis is held to the 16-bit range by itself: (40000, 100) becomes (32767, 100).
Point in_file_range(Point p) { return {std::clamp(p.x, lowest, highest), std::clamp(p.y, lowest, highest)}; }

}  // namespace

double distance_between(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point position_of(const ship_entry& e) { return {static_cast<double>(e.x), static_cast<double>(e.y)}; }

std::optional<int> position_age(const TurnHistory& history, int slot) {
    if (slot < 0 || slot >= book_slots) return std::nullopt;
    const int last = history.last_seen[static_cast<std::size_t>(slot)];
    if (last <= 0) return std::nullopt;
    // Last seen in turn 9 with the history at turn 12 gives 3; a negative difference counts as 0.
    return std::max(0, history.history.last_turn() - last);
}

std::optional<int> position_age(const Book& book, int slot) { return position_age(book.turn_history, slot); }

std::optional<Point> course_per_turn(const ship_entry& e) {
    if (!heading_known(e) || e.warp <= 0) return std::nullopt;
    const Direction d = heading_direction(e.heading);
    const double length = turn_distance(e.warp);
    return Point{length * d.dx, length * d.dy};
}

PositionNow position_now(const ship_entry& e, std::optional<int> age) {
    PositionNow now{position_of(e), false, age};
    const auto course = course_per_turn(e);
    if (!age || *age < 1 || !course) return now;
    now.at = position_after(now.at, course, *age);
    now.estimated = true;
    return now;
}

PositionNow position_now(const Book& book, int slot) {
    if (slot < 0 || slot >= book_slots) return {};
    return position_now(book.entry[static_cast<std::size_t>(slot)], position_age(book, slot));
}

Point position_after(Point now, const std::optional<Point>& course, int turns) {
    if (!course || turns <= 0) return now;
    // The turns are applied in one multiplication and clamped once, at the end.
    return in_file_range({now.x + turns * course->x, now.y + turns * course->y});
}

std::string position_text(const PositionNow& p) {
    return (p.estimated ? "~" : "") + std::to_string(std::lround(p.at.x)) + "," + std::to_string(std::lround(p.at.y));
}

int turns_to_reach(double distance) {
    // Written as a negated test so that NaN also gives 0.
    if (!(distance > 0)) return 0;
    const double turns = std::ceil(distance / jump_range);
    // Converting a double too large for int is undefined, so huge or infinite distances are capped
    // first.
    return turns >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(turns);
}

bool closing(Point now, const std::optional<Point>& course, Point own) {
    if (!course) return false;
    // Only the end of the step counts: a ship 30 away that moves 81 straight at `own` ends 51
    // beyond it, so it is not closing.
    return distance_between(position_after(now, course, 1), own) < distance_between(now, own);
}

}  // namespace vexlor
