// The rules of where ships are: the own ship by race, the contact, the heading
// convention both ways, the course line, the age of a position, the estimated position
// now, the turns to reach, and closing, each as a table of cases.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/course.h"
#include "book/estimate.h"
#include "book/known_ships.h"

namespace vexlor {
namespace {

// Feeds hand-built ship_entry records to the ownership, course and position functions and compares
// the results with hand-computed figures. Heading and warp give an offset for one turn, the turn
// history gives an age, and the two together give the position now and its text. Headings run
// clockwise from north with north as +y, and one turn covers warp squared, at most 81. The ship
// helper gives its records id 1, so a test that puts several in one book may have to renumber
// them.
ship_entry ship(std::int16_t owner, std::int16_t heading, std::int16_t warp = 0, std::int16_t x = 0,
                std::int16_t y = 0, std::int16_t mass = 0) {
    ship_entry e;
    e.id = 1, e.owner = owner, e.heading = heading, e.warp = warp, e.x = x, e.y = y, e.mass = mass;
    return e;
}

TEST(OwnShip, IsTheOwnerBeingThePlayersRaceAndNothingElse) {
    struct Case {
        const char* name;
        ship_entry e;
        int race;
        bool own, contact;
    };
    // Owner decides ownership and heading does not: race 5 owns its entries at -1, 0 and 270
    // alike, and race 3 at -1 stays foreign. A contact needs owner 0 and a mass above 0, so masses
    // 1 and 120 count while 0 and -7 do not.
    const std::vector<Case> cases = {
        {"own ship from the ship file", ship(5, -1), 5, true, false},
        {"own ship with heading 0", ship(5, 0), 5, true, false},
        {"own ship with a heading", ship(5, 270, 9), 5, true, false},
        {"foreign ship with heading -1", ship(3, -1), 5, false, false},
        {"foreign ship", ship(3, 90, 4), 5, false, false},
        {"no race known: nothing is own", ship(5, -1), 0, false, false},
        {"contact: owner 0, a mass", ship(0, 0, 0, 10, 10, 120), 5, false, true},
        {"contact with a heading left over", ship(0, -1, 0, 10, 10, 1), 5, false, true},
        {"empty slot", ship_entry{}, 5, false, false},
        {"owner 0 and mass 0: no contact", ship(0, 45, 3, 10, 10, 0), 5, false, false},
        {"owner 0 and a negative mass", ship(0, 0, 0, 10, 10, -7), 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_own(c.e, c.race), c.own);
        EXPECT_EQ(is_contact(c.e), c.contact);
        EXPECT_EQ(known_or_contact(c.e), c.e.owner >= 1 || c.contact);
    }
}

// The foreign filter and the threat view go by the same rule: a Birdmen ship with
// heading -1 is foreign in both, an own ship with heading 0 is own in both.
TEST(OwnShip, TheListsFiltersUseTheRule) {
    Book book{no_files};
    book.race = 5;
    book.entry[0] = ship(5, 0, 0, 1000, 1000);     // own, heading 0
    book.entry[1] = ship(3, -1, 0, 1030, 1000);    // Birdmen, heading -1: a threat 30 away
    book.entry[2] = ship(3, 90, 4, 1000, 1040);    // Birdmen, a sighting 40 away
    // Ids are set to slot plus one, since ship() left all three at 1.
    for (std::size_t k = 0; k < 3; ++k) book.entry[k].id = static_cast<std::int16_t>(k + 1), book.entry[k].seen = 1;
    ShipFilter foreign;
    foreign.foreign_only = true;
    ShipFilter threats;
    threats.threats_only = true;
    std::vector<int> shown;
    for (const KnownShip& row : list_known_ships(book, foreign, ship_sorts()[0]).rows) shown.push_back(row.ship);
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    const KnownShips near = list_known_ships(book, threats, ship_sorts()[0]);
    ASSERT_EQ(near.rows.size(), 2u);
    EXPECT_EQ(near.rows[0].ship, 2);
    // A nearest own ship of 1 shows that the entry with heading 0 was counted as own.
    EXPECT_EQ(near.rows[0].nearest_own, 1);
    EXPECT_DOUBLE_EQ(near.rows[0].distance, 30.0);
}

TEST(HeadingDirection, DegreesClockwiseFromNorth) {
    const double half = std::sqrt(0.5);
    struct Case {
        int heading;
        double dx, dy;
    };
    const std::vector<Case> cases = {
        {0, 0, 1},   {90, 1, 0},     {180, 0, -1},   {270, -1, 0},      // the compass points, exact
        {360, 0, 1}, {450, 1, 0},    {-90, -1, 0},   {45, half, half},  // taken modulo 360
        {135, half, -half}, {315, -half, half}, {359, std::sin(-std::numbers::pi / 180), std::cos(std::numbers::pi / 180)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("heading " + std::to_string(c.heading));
        const Direction d = heading_direction(c.heading);
        EXPECT_NEAR(d.dx, c.dx, 1e-12);
        EXPECT_NEAR(d.dy, c.dy, 1e-12);
    }
    for (int heading : {0, 90, 180, 270}) {
        const Direction d = heading_direction(heading);
        // Compared exactly, not within a tolerance: the sine of a rounded pi is about 1.2e-16
        // rather than 0, which would already lift the sum for 180 above 1.0.
        EXPECT_EQ(std::fabs(d.dx) + std::fabs(d.dy), 1.0) << heading << ": no rounding left in a compass point";
    }
}

// The way back: the heading to steer along an offset, whole degrees, the same convention;
// every whole heading comes back as itself.
TEST(HeadingToward, TheSameConventionInWholeDegrees) {
    struct Case {
        const char* name;
        double dx, dy;
        int heading;
    };
    // Rounding can reach 360, which must wrap to 0: an offset of (-0.01, 100) points to about
    // 359.994 degrees. A zero offset has no direction and gives 0.
    const std::vector<Case> cases = {
        {"north", 0, 10, 0},      {"east", 10, 0, 90},         {"south", 0, -10, 180},   {"west", -10, 0, 270},
        {"north-east", 5, 5, 45}, {"just west of north", -0.01, 100, 0}, {"rounds up", std::sin(0.6 * std::numbers::pi / 180), std::cos(0.6 * std::numbers::pi / 180), 1},
        {"no offset", 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(heading_toward(c.dx, c.dy), c.heading) << c.name;
    for (int heading = 0; heading < 360; ++heading) {
        const Direction d = heading_direction(heading);
        // The factor 81 shows that only the direction of the offset counts, not its length.
        EXPECT_EQ(heading_toward(d.dx * 81, d.dy * 81), heading);
    }
}

TEST(EstimatedCourse, OneTurnAtWarpSquaredAlongTheHeading) {
    struct Case {
        const char* what;
        std::int16_t heading, warp, x, y;
        std::optional<std::pair<double, double>> end;
    };
    const double d = 16 * std::sqrt(0.5);
    // The end is the start plus warp squared, held to the 16-bit coordinate range: 32760 + 81
    // would be 32841 and stops at 32767, and -32760 - 81 stops at -32768. A warp of 0 or less or a
    // negative heading gives no course, so these cases expect nullopt instead of a line of length
    // zero.
    const std::vector<Case> cases = {
        {"north", 0, 3, 100, 200, std::pair{100.0, 209.0}},
        {"east", 90, 9, 100, 200, std::pair{181.0, 200.0}},
        {"south", 180, 2, 100, 200, std::pair{100.0, 196.0}},
        {"west", 270, 5, 100, 200, std::pair{75.0, 200.0}},
        {"south-east", 135, 4, 100, 200, std::pair{100 + d, 200 - d}},
        {"warp 0 north", 0, 0, 100, 200, std::nullopt},
        {"warp 0 east", 90, 0, 100, 200, std::nullopt},
        {"negative warp", 90, -3, 100, 200, std::nullopt},
        {"heading not known", -1, 9, 100, 200, std::nullopt},
        {"other negative heading", -45, 9, 100, 200, std::nullopt},
        {"stops at the east edge", 90, 9, 32760, 0, std::pair{32767.0, 0.0}},
        {"stops at the south edge", 180, 9, 0, -32760, std::pair{0.0, -32768.0}},
        {"a warp no ship reaches: no faster than warp 9", 0, 32767, 0, 0, std::pair{0.0, 81.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ship_entry e;
        e.heading = c.heading, e.warp = c.warp, e.x = c.x, e.y = c.y;
        const auto course = estimated_course(e);
        ASSERT_EQ(course.has_value(), c.end.has_value());
        if (!course) continue;
        EXPECT_EQ(course->x1, c.x);
        EXPECT_EQ(course->y1, c.y);
        EXPECT_NEAR(course->x2, c.end->first, 1e-9);
        EXPECT_NEAR(course->y2, c.end->second, 1e-9);
    }
}

// A history whose last turn is `last`, slot 0 last recorded in turn `recorded` (0: never).
TurnHistory history_of(int last, int recorded) {
    TurnHistory h;
    for (int t = 1; t <= last; ++t) h.history.turns.push_back({static_cast<std::int16_t>(t), 0, 0, 0});
    h.last_seen[0] = recorded;
    return h;
}

TEST(PositionAge, TurnsSinceTheHistoryLastRecordedTheSlot) {
    struct Case {
        const char* name;
        int last, recorded;
        std::optional<int> age;
    };
    // Age is the history's last turn minus the turn that recorded the slot, so 3 - 1 gives 2. A
    // slot never recorded has no age, which differs from age 0, a slot seen in the latest turn.
    const std::vector<Case> cases = {
        {"recorded in the latest turn", 3, 3, 0}, {"one turn ago", 3, 2, 1}, {"two turns ago", 3, 1, 2},
        {"never recorded", 3, 0, std::nullopt},   {"no history at all", 0, 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(position_age(history_of(c.last, c.recorded), 0), c.age) << c.name;
    const TurnHistory h = history_of(3, 3);
    // Slots run from 0 to 499; the numbers just outside must give no age.
    for (int slot : {-1, 500}) EXPECT_EQ(position_age(h, slot), std::nullopt) << "slot " << slot;
}

// At warp 4 and age 3 the ship has moved 3 times 16, so y goes from 2000 to 1952. Warp 20 is held
// to 9, giving 2000 + 2 * 81 = 2162, and age 1000 would lead to 83000, which is held at 32767.
// With age 0, no age, warp 0 or heading -1 the stored position is returned and not marked as
// estimated.
TEST(PositionNow, LastPositionPlusAgeTimesWarpSquaredAlongTheHeading) {
    struct Case {
        const char* name;
        std::int16_t heading, warp;
        std::optional<int> age;
        double x, y;
        bool estimated;
    };
    // Every ship last stood at (1000, 2000).
    const std::vector<Case> cases = {
        {"north, age 1", 0, 9, 1, 1000, 2081, true},
        {"east, age 1", 90, 9, 1, 1081, 2000, true},
        {"south, age 3", 180, 4, 3, 1000, 2000 - 48, true},
        {"west, age 3", 270, 5, 3, 1000 - 75, 2000, true},
        {"age 0: the position stands", 90, 9, 0, 1000, 2000, false},
        {"warp 0", 90, 0, 3, 1000, 2000, false},
        {"heading not known", -1, 9, 3, 1000, 2000, false},
        {"no history record", 90, 9, std::nullopt, 1000, 2000, false},
        {"a file's warp 20 flies warp 9", 0, 20, 2, 1000, 2162, true},
        {"kept inside the file's coordinates", 0, 9, 1000, 1000, 32767, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionNow now = position_now(ship(3, c.heading, c.warp, 1000, 2000), c.age);
        EXPECT_NEAR(now.at.x, c.x, 1e-9);
        EXPECT_NEAR(now.at.y, c.y, 1e-9);
        EXPECT_EQ(now.estimated, c.estimated);
        // The age is passed through even when nothing is estimated: warp 0 with age 3 still
        // reports 3.
        EXPECT_EQ(now.age, c.age);
    }
}

TEST(PositionNow, FromTheBooksHistoryAndMarkedInText) {
    Book book{no_files};
    book.entry[0] = ship(3, 90, 9, 1000, 2000);
    book.entry[1] = ship(3, 90, 9, -5, 7);
    // Slot 0 was recorded in turn 1 of 3, so its age is 2 and x becomes 1000 + 2 * 81 = 1162, with
    // a tilde for an estimate. The next line gives slot 1 age 0, so it prints its stored position
    // without one.
    book.turn_history = history_of(3, 1);
    book.turn_history.last_seen[1] = 3;
    EXPECT_EQ(position_text(position_now(book, 0)), "~1162,2000");
    EXPECT_EQ(position_text(position_now(book, 1)), "-5,7");
    EXPECT_EQ(position_text(position_now(book, 2)), "0,0") << "an empty slot, never recorded";
    EXPECT_EQ(position_text({{10.5, -10.5}, true, 1}), "~11,-11") << "halves away from zero";
}

TEST(TurnsToReach, OneTurnPer81) {
    // The distance is divided by 81 and rounded up, so 81 takes one turn and 81.0001 two. Zero and
    // negative distances take none, and a count too large for an int is held at 2147483647.
    const std::vector<std::pair<double, int>> cases = {
        {0, 0}, {-1, 0}, {0.001, 1}, {81, 1}, {81.0001, 2}, {82, 2}, {162, 2}, {163, 3}, {81 * 20, 20}, {1e300, 2147483647},
    };
    for (auto [distance, turns] : cases) EXPECT_EQ(turns_to_reach(distance), turns) << "distance " << distance;
}

TEST(Closing, TheEstimateNextTurnIsNearerThanNow) {
    struct Case {
        const char* name;
        std::optional<Point> course;
        bool closing;
    };
    // A ship at (0, 100), an own ship at (0, 0).
    const std::vector<Case> cases = {
        {"heading toward", Point{0, -81}, true},
        {"overshooting but still nearer", Point{0, -150}, true},
        {"overshooting to farther away", Point{0, -250}, false},
        {"heading away", Point{0, 81}, false},
        {"across", Point{81, 0}, false},
        {"across, a little toward", Point{20, -10}, true},
        {"standing still", std::nullopt, false},
    };
    // The distance now is 100. A step of -150 ends at (0, -50), 50 away and so closing; -250 ends
    // 150 away and is not. Moving by (20, -10) gives (20, 90), about 92 away, while (81, 0) ends
    // about 129 away.
    for (const Case& c : cases) EXPECT_EQ(closing({0, 100}, c.course, {0, 0}), c.closing) << c.name;
}

TEST(CoursePerTurn, WarpSquaredAlongTheHeadingAtMostWarp9) {
    struct Case {
        const char* name;
        std::int16_t heading, warp;
        std::optional<Point> step;
    };
    // The step is an offset, not a place: west at warp 3 is 9 less in x, wherever the ship stands.
    const std::vector<Case> cases = {
        {"north at warp 9", 0, 9, Point{0, 81}}, {"west at warp 3", 270, 3, Point{-9, 0}},
        {"warp 12 is warp 9", 180, 12, Point{0, -81}}, {"warp 0", 90, 0, std::nullopt},
        {"heading -1", -1, 9, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = course_per_turn(ship(3, c.heading, c.warp));
        ASSERT_EQ(step.has_value(), c.step.has_value());
        if (!step) continue;
        EXPECT_NEAR(step->x, c.step->x, 1e-9);
        EXPECT_NEAR(step->y, c.step->y, 1e-9);
    }
}

}  // namespace
}  // namespace vexlor
