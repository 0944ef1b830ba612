// The intercept planner: the earliest turn, the heading and warp to fly, the order of
// the own ships, and the targets it plans nothing for.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "book/book.h"
#include "book/intercept.h"

namespace vexlor {
namespace {

TEST(Intercept, EarliestTurnHeadingAndLowestWarp) {
    struct Case {
        const char* name;
        Point target;
        std::optional<Point> course;
        std::optional<int> turns;
        int heading, warp;
    };
    // The own ship stands at (0, 0).
    const std::vector<Case> cases = {
        {"standing still at 81", {81, 0}, std::nullopt, 1, 90, 9},
        {"standing still at 82", {0, 82}, std::nullopt, 2, 0, 7},  // 49 * 2 = 98 >= 82, 36 * 2 = 72 is short
        {"standing still at 162", {0, -162}, std::nullopt, 2, 180, 9},
        {"standing still at 163", {-163, 0}, std::nullopt, 3, 270, 8},  // 64 * 3 = 192
        {"standing still at 50: warp 8", {0, 50}, std::nullopt, 1, 0, 8},
        {"on the spot", {0, 0}, std::nullopt, 1, 0, 0},
        {"at 81 * 20: the last turn looked at", {1620, 0}, std::nullopt, 20, 90, 9},
        {"beyond 20 turns", {1621, 0}, std::nullopt, std::nullopt, 0, 0},
        {"head-on at warp 9 from 300", {300, 0}, Point{-81, 0}, 2, 90, 9},  // meets at 138: 64 * 2 is short
        {"fleeing at warp 9: never caught", {100, 0}, Point{81, 0}, std::nullopt, 0, 0},
        {"crossing north of us", {-200, 100}, Point{81, 0}, 2, 339, 8},  // meets at (-38, 100), 107 away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Intercept way = intercept_from({0, 0}, c.target, c.course);
        EXPECT_EQ(way.turns, c.turns);
        EXPECT_DOUBLE_EQ(way.distance_now, std::hypot(c.target.x, c.target.y));
        if (!way.turns || !c.turns) continue;
        EXPECT_EQ(way.heading, c.heading);
        EXPECT_EQ(way.warp, c.warp);
    }
}

ship_entry& put(Book& book, int number, std::int16_t owner, std::int16_t x, std::int16_t y, bool seen = true) {
    ship_entry& e = book.entry[static_cast<std::size_t>(number - 1)];
    e.id = static_cast<std::int16_t>(number), e.owner = owner, e.x = x, e.y = y, e.seen = seen ? 1 : 0;
    e.heading = owner == 5 ? -1 : 0;
    return e;
}

// Race 5's ships 1 to 4 against a ship of race 3: the earliest first, equals by the
// distance now; an own ship not in this turn's files is left out, one that cannot make
// it within 20 turns comes last.
TEST(Intercept, ThePlanListsThisTurnsOwnShipsEarliestFirst) {
    Book book{no_files};
    book.race = 5;
    book.hull_spec[2] = {0, 0, 0, 2, 4, 6};
    put(book, 1, 5, 0, 3000);           // far beyond 20 turns
    put(book, 2, 5, 0, 150);            // 2 turns
    put(book, 3, 5, 0, 100);            // 2 turns, nearer now
    put(book, 4, 5, 0, 10, false);      // not in this turn's files
    put(book, 6, 5, 0, 60);             // 1 turn
    put(book, 9, 3, 0, -100).hull = 3;  // the target, standing still
    const InterceptPlan plan = plan_intercept(book, 9);
    EXPECT_FALSE(plan.course_known);
    std::vector<int> order;
    for (const Intercept& way : plan.rows) order.push_back(way.own_ship);
    EXPECT_EQ(order, (std::vector<int>{6, 3, 2, 1}));
    EXPECT_FALSE(plan.rows.back().turns);
    EXPECT_EQ(plan.rows[0].heading, 180);
    EXPECT_EQ(weapons_text(hull_weapons(book, book.entry[8])), "6/4/2");
    EXPECT_EQ(weapons_text(hull_weapons(book, book.entry[0])), "?") << "hull 0";

    EXPECT_TRUE(plan_intercept(book, 2).rows.empty()) << "an own ship is no target";
    EXPECT_TRUE(plan_intercept(book, 100).rows.empty()) << "an empty slot";
    EXPECT_TRUE(plan_intercept(book, 0).rows.empty() && plan_intercept(book, 501).rows.empty());
    book.entry[99].mass = 40;  // a contact
    EXPECT_EQ(plan_intercept(book, 100).rows.size(), 4u);
}

}  // namespace
}  // namespace vexlor
