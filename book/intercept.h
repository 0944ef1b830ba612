#pragma once
// The intercept planner: for a ship or contact that is not the player's, each own ship
// of this turn's files with the earliest turn in which it can meet the target where the
// target is estimated to be then, the heading and warp to fly, and the weapons of both.

#include <optional>
#include <string>
#include <vector>

#include "book/estimate.h"

namespace vexlor {

class Book;
struct ship_entry;

// The furthest turn the planner looks ahead.
inline constexpr int intercept_turns = 20;

// A hull's weapons from the hull table: beams, torpedo bays, fighter bays.
struct Weapons {
    int beams = 0, torpedo_bays = 0, fighter_bays = 0;
};
// The weapons of entry `e`'s hull; none for a hull the table has no slot for (a contact).
std::optional<Weapons> hull_weapons(const Book& book, const ship_entry& e);
// "6/4/0" (beams/torpedo bays/fighter bays), "?" when not known.
std::string weapons_text(const std::optional<Weapons>& weapons);

// One own ship's way to the target.
struct Intercept {
    int own_ship = 0;            // 1..500
    double distance_now = 0;     // from the own ship to the target's position now
    std::optional<int> turns;    // the earliest turn 1..intercept_turns; none: not within them
    Point meeting;               // where the target is estimated to be after `turns` turns
    int heading = 0;             // whole degrees to steer toward the meeting point
    int warp = 0;                // the lowest warp that covers the way in `turns` turns
};

struct InterceptPlan {
    int target = 0;               // 1..500
    PositionNow now;              // the target's position now
    bool course_known = false;    // false: the target is taken to stand still
    std::vector<Intercept> rows;  // earliest first (then nearest, then by number); those that cannot last
};

// The earliest intercept of a target at `now` with step `course` per turn (none: it
// stands still) by a ship at `own`: the smallest t in 1..intercept_turns with
// |own - (now + t * course)| <= 81 * t.
Intercept intercept_from(Point own, Point now, const std::optional<Point>& course);

// The plan against slot `target` - 1 of `book` (1..500) by every own ship of this turn's
// files. A target that is own, an ally's or holds nothing gets a plan without rows.
InterceptPlan plan_intercept(const Book& book, int target);

}  // namespace vexlor
