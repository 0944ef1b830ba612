// T on the real terminal after three turns: the track of a moving ship, newest first,
// and the page given back when it closes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scenario.h"
#include "screen_check.h"
#include "tools/demo_game.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
namespace fx = vexlor::fixtures;

constexpr int race = fx::demo_race;

// Ship 10 (race 7) moves 30 light-years north every turn; own ship 5 stays at home.
fx::TurnFiles moving_turn(int turn) {
    fx::TurnFiles files;
    files.positions.resize(fx::ship_slots);
    files.ships.push_back({5, race, 15, "Home Guard"});
    files.positions[4] = {1500, 1500, 0, 180};
    const auto y = static_cast<std::int16_t>(1000 + 30 * (turn - 1));
    files.targets.push_back({10, 7, 5, 1200, y, 6, 0, "Wanderer"});  // warp 5, heading 0
    return files;
}

TEST(TrackPopup, ShowsAMovingShipsSightingsNewestFirstAndGivesThePageBack) {
    TempDir dir;
    const fs::path host = dir.path();
    ASSERT_TRUE(fx::write_demo_host(host.string()));
    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(fx::write_turn((host / "game1").string(), race, moving_turn(turn)));
        Terminal t(vexlor(host, {"game1", std::to_string(race)}));
        ASSERT_TRUE(t.settle()) << t.dump();
        if (turn < 3) {
            quit_with_escape(t);
            continue;
        }
        t.type("G10\r");
        const ScreenImage page = image_of(t);
        t.type("t");
        ASSERT_TRUE(t.wait_for("Track of ship 10: Wanderer")) << t.dump();
        EXPECT_EQ(t.text(5, 6, 53), "    3 sighted    1200,1060        5       0    30.0  ") << t.dump();
        EXPECT_EQ(t.text(5, 7, 53), "    2 sighted    1200,1030        5       0    30.0  ") << t.dump();
        EXPECT_EQ(t.text(5, 8, 53), "    1 sighted    1200,1000        5       0       -  ") << t.dump();
        t.type("x");
        EXPECT_EQ(differences(page, image_of(t)), "") << t.dump();
        t.type("G11\rT");
        EXPECT_TRUE(t.wait_for("Ship 11: nothing recorded in the history")) << t.dump();
        t.type("x");
        quit_with_escape(t);
    }
}

}  // namespace
}  // namespace e2e
