/*
 * Works out how soon each own ship can meet a target. plan_intercept fixes the target's position
 * and course once, then asks intercept_from for every own ship of this turn and sorts the answers.
 * intercept_from tries turn after turn until the estimated position lies within reach, and
 * lowest_warp then picks the speed for it.
 */
#include "book/intercept.h"

#include <algorithm>
#include <cmath>

#include "book/book.h"
#include "book/course.h"
#include "book/jump_range.h"

namespace vexlor {
namespace {

// The lowest warp whose turn_distance covers `distance` in `turns` turns.
int lowest_warp(double distance, int turns) {
    for (int warp = 0; warp < max_warp; ++warp) {
        if (turn_distance(warp) * turns >= distance) return warp;
    }
    return max_warp;
}

// No two rows share an own_ship, so the order is total and std::sort, which is not stable, still
// gives one fixed result.
bool earlier(const Intercept& a, const Intercept& b) {
    if (a.turns.has_value() != b.turns.has_value()) return a.turns.has_value();
    if (a.turns && *a.turns != *b.turns) return *a.turns < *b.turns;
    if (a.distance_now != b.distance_now) return a.distance_now < b.distance_now;
    return a.own_ship < b.own_ship;
}

}  // namespace

std::optional<Weapons> hull_weapons(const Book& book, const ship_entry& e) {
    const hull_record* hull = book.hull_of(e.hull);
    if (!hull) return std::nullopt;
    return Weapons{hull->beam_weapons, hull->torpedo_bays, hull->fighter_bays};
}

std::string weapons_text(const std::optional<Weapons>& w) {
    if (!w) return "?";
    return std::to_string(w->beams) + "/" + std::to_string(w->torpedo_bays) + "/" + std::to_string(w->fighter_bays);
}

Intercept intercept_from(Point own, Point now, const std::optional<Point>& course) {
    Intercept way;
    way.distance_now = distance_between(own, now);
    for (int t = 1; t <= intercept_turns; ++t) {
        const Point meeting = position_after(now, course, t);
        const double distance = distance_between(own, meeting);
        // A target standing still 200 away fails at 81 and 162 and is met at t = 3, where the
        // reach is 243.
        if (distance > jump_range * t) continue;
        way.turns = t;
        way.meeting = meeting;
        way.heading = heading_toward(meeting.x - own.x, meeting.y - own.y);
        way.warp = lowest_warp(distance, t);
        break;
    }
    return way;
}

InterceptPlan plan_intercept(const Book& book, int target) {
    InterceptPlan plan;
    plan.target = target;
    if (target < 1 || target > book_slots) return plan;
    const ship_entry& t = book.entry[static_cast<std::size_t>(target - 1)];
    plan.now = position_now(book, target - 1);
    const auto course = course_per_turn(t);
    plan.course_known = course.has_value();
    // The position and course are filled in before this test, so a plan without rows still carries
    // them.
    if (!known_or_contact(t) || is_own(t, book.race) || book.relations.is_ally(t.owner)) return plan;
    for (int k = 0; k < book_slots; ++k) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        if (!is_own_this_turn(e, book.race)) continue;
        Intercept way = intercept_from(position_of(e), plan.now.at, course);
        way.own_ship = k + 1;
        plan.rows.push_back(way);
    }
    std::sort(plan.rows.begin(), plan.rows.end(), earlier);
    return plan;
}

}  // namespace vexlor
