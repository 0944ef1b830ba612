#pragma once
// Where a ship is now and how soon it can be somewhere: the age of its last recorded
// position, the position estimated from it, the turns a ship needs to cover a distance,
// and whether a ship is closing on a point. Every screen and file that shows a position
// takes it from here.

#include <optional>
#include <string>

#include "book/ship_entry.h"

namespace vexlor {

class Book;
struct TurnHistory;

// A point on the chart, x east, y north.
struct Point {
    double x = 0, y = 0;
};

double distance_between(Point a, Point b);
// Where entry `e` was last recorded.
Point position_of(const ship_entry& e);

// The age of slot `slot`'s (0..499) position: the turns since the history last recorded
// it, 0 when the latest turn did; none when the history never recorded it (or `slot`
// names no slot).
std::optional<int> position_age(const TurnHistory& history, int slot);
std::optional<int> position_age(const Book& book, int slot);

// The step entry `e` makes in one turn: warp squared (at most 81) along its heading.
// None when its heading is not known (below 0) or its warp is 0 or below: it is taken to
// stand still.
std::optional<Point> course_per_turn(const ship_entry& e);

// A ship's position now: for an age of 1 or more and a course, its last position moved
// on by age courses (kept inside the coordinates a file can hold), marked as an
// estimate; otherwise the last position as it stands.
struct PositionNow {
    Point at;
    bool estimated = false;
    std::optional<int> age;  // none: the history never recorded the ship
};
PositionNow position_now(const ship_entry& e, std::optional<int> age);
// The same for slot `slot` (0..499) of `book`, aged by the book's history.
PositionNow position_now(const Book& book, int slot);

// Where a ship standing at `now` (with course `course`, or standing still) is estimated
// to be `turns` turns later.
Point position_after(Point now, const std::optional<Point>& course, int turns);

// The whole coordinates of a position, an estimate marked with a leading "~":
// "1500,2200", "~1581,2200".
std::string position_text(const PositionNow& p);

// The turns a ship needs to cover `distance` at most 81 a turn: ceil(distance / 81);
// 0 for a distance of 0 or less.
int turns_to_reach(double distance);

// Whether a ship now at `now` with course `course` is closing on `own`: its position a
// turn later is nearer to `own` than now. A ship without a course is not closing.
bool closing(Point now, const std::optional<Point>& course, Point own);

}  // namespace vexlor
