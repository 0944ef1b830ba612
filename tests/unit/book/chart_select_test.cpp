// The arrow keys' rule on the map: the nearest ship within 45 degrees of the arrow.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "book/chart_select.h"

namespace vexlor {
namespace {

// Runs two ways of moving the map's selection over small hand-placed ship lists: nearest_toward
// picks by direction and distance, next_by_number by ship number. Both return a number, or nullopt
// when no ship qualifies.
TEST(ChartSelect, NearestShipWithin45DegreesOfTheArrow) {
    struct Case {
        const char* name;
        std::vector<ChartShip> ships;  // besides ship 1 at (100, 100)
        Compass way;
        std::optional<int> expected;
    };
    // In the case beyond 45 degrees, ship 2 is offset by (20, 30), about 56 degrees off east, so
    // it loses although it is 36 away and ship 3 is 100. In the case of equal distances, ships 7
    // and 4 are both 50 north; 7 is listed first, so list order cannot explain the 4.
    const Case cases[] = {
        {"east", {{2, 150, 100}, {3, 50, 100}}, Compass::east, 2},
        {"west", {{2, 150, 100}, {3, 50, 100}}, Compass::west, 3},
        {"north is +y", {{2, 100, 150}, {3, 100, 50}}, Compass::north, 2},
        {"south", {{2, 100, 150}, {3, 100, 50}}, Compass::south, 3},
        {"the nearer of two that way", {{2, 300, 100}, {3, 140, 120}}, Compass::east, 3},
        {"nearer but beyond 45 degrees is not that way", {{2, 120, 130}, {3, 200, 100}}, Compass::east, 3},
        {"45 degrees exactly is that way", {{2, 130, 130}}, Compass::east, 2},
        {"... and the other way too", {{2, 130, 130}}, Compass::north, 2},
        {"equal distances: the lower number", {{7, 100, 150}, {4, 100, 150}, {5, 150, 100}}, Compass::north, 4},
        {"nothing that way: the selection stays", {{2, 50, 100}, {3, 100, 50}}, Compass::east, std::nullopt},
        {"a ship at the same position lies no way", {{2, 100, 100}}, Compass::east, std::nullopt},
        {"no other ship", {}, Compass::south, std::nullopt},
    };
    const ChartShip from{1, 100, 100};
    for (const Case& c : cases) {
        std::vector<ChartShip> ships = c.ships;
        // The starting ship is in the list too, at distance 0, and must not be picked as its own
        // neighbour.
        ships.push_back(from);
        EXPECT_EQ(nearest_toward(ships, from, c.way), c.expected) << c.name;
    }
}

TEST(ChartSelect, ByNumberWrapsAround) {
    const std::vector<ChartShip> ships = {{4, 0, 0}, {9, 0, 0}, {250, 0, 0}};
    EXPECT_EQ(next_by_number(ships, 4, 1), 9);
    EXPECT_EQ(next_by_number(ships, 250, 1), 4);
    EXPECT_EQ(next_by_number(ships, 4, -1), 250);
    EXPECT_EQ(next_by_number(ships, 9, -1), 4);
    EXPECT_EQ(next_by_number(ships, 0, 1), 4) << "no selection: the first";
    EXPECT_EQ(next_by_number({}, 4, 1), std::nullopt);
}

}  // namespace
}  // namespace vexlor
