// The jump-range search on planet tables built in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "book/jump_range.h"
#include "book/planets.h"
#include "support/case_name.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

struct Pos {
    std::int16_t x, y;
};

// The table holds `planets` as planets 1..n; the other records are zero and not planets.
PlanetTable table_of(const std::vector<Pos>& planets) {
    PlanetTable table;
    for (std::size_t k = 0; k < planets.size(); ++k) {
        table.planet[k].x = planets[k].x;
        table.planet[k].y = planets[k].y;
    }
    table.count = static_cast<int>(planets.size());
    return table;
}

struct RangeCase {
    const char* name;
    Pos ship;
    std::vector<Pos> planets;
    std::vector<int> expected;  // planet numbers
};

class JumpRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(JumpRangeTest, ListsPlanetNumbersInRangeAscending) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(planets_in_range(table_of(c.planets), c.ship.x, c.ship.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JumpRangeTest,
    ::testing::Values(
        RangeCase{"axis_81_in_82_out", {1000, 1000},
                  {{1081, 1000}, {1082, 1000}, {919, 1000}, {918, 1000},
                   {1000, 1081}, {1000, 1082}, {1000, 919}, {1000, 918}},
                  {1, 3, 5, 7}},
        RangeCase{"diagonal_57_57_in_58_57_out", {2000, 2000},
                  {{2057, 2057}, {2058, 2057}, {1943, 1943}, {2057, 1942}, {1943, 2057}, {1942, 2057}},
                  {1, 3, 5}},
        RangeCase{"far_apart_across_zero", {-30000, 0}, {{30000, 0}, {-30000, 30000}, {-29950, 40}}, {3}},
        // A 16-bit difference of 65535 wraps to -1: the search must not narrow it.
        RangeCase{"extreme_corners", {-32768, -32768}, {{32767, 32767}, {32767, -32768}, {-32768, 32767}}, {}},
        RangeCase{"same_position", {-5, 10}, {{-5, 10}, {-5, 92}, {100, 10}}, {1}},
        RangeCase{"two_planets_at_one_position", {300, 300}, {{200, 200}, {310, 290}, {310, 290}, {600, 600}},
                  {2, 3}},
        RangeCase{"none_in_range", {100, 100}, {{300, 100}, {100, -100}}, {}},
        // Records past a short file's end are zero, at (0, 0) like the ship, yet no planets.
        RangeCase{"records_past_short_file_end", {0, 0}, {{40, 0}, {500, 500}, {0, -70}}, {1, 3}}),
    testing::case_name);

TEST(JumpRange, FullTableKeepsPlanetNumberOrder) {
    PlanetTable table;
    table.count = planet_slots;
    for (int k = 0; k < planet_slots; ++k) {
        // Planets from 499 down to 0 along the x axis: only the last 82 are within 81.
        table.planet[static_cast<std::size_t>(k)].x = static_cast<std::int16_t>(planet_slots - 1 - k);
    }
    const std::vector<int> numbers = planets_in_range(table, 0, 0);
    ASSERT_EQ(numbers.size(), 82u);
    EXPECT_EQ(numbers.front(), 419);
    EXPECT_EQ(numbers.back(), 500);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

}  // namespace
}  // namespace vexlor
