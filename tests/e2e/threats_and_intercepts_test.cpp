// J and I on the real terminal after three turns: the threat view measures from the
// estimated position of a ship gone from this turn's files and takes in a contact, its
// sort keys order by distance and by turns to reach, and the intercept planner opens
// from the page's bar and from a row of the list; every pop-up gives the screen back.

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

// Own ships 5 (at home, 1500,1500) and 6 (200 south). Ship 10 (race 7) comes south at
// warp 9 and is not seen in turn 3: estimated 69 north of ship 5, closing. Ship 20
// (race 3) stands 60 east. Ship 30 is a contact from turn 2 on, 71 south-west.
fx::TurnFiles game_turn(int turn) {
    fx::TurnFiles files;
    files.positions.resize(fx::ship_slots);
    files.ships.push_back({5, race, 15, "Home Guard"});
    files.ships.push_back({6, race, 3, "Picket"});
    files.positions[4] = {1500, 1500, 0, 180};
    files.positions[5] = {1500, 1300, 0, 90};
    if (turn == 1) files.targets.push_back({10, 7, 9, 1500, 1731, 12, 180, "Raider"});
    if (turn == 2) files.targets.push_back({10, 7, 9, 1500, 1650, 12, 180, "Raider"});
    files.targets.push_back({20, 3, 0, 1560, 1500, 8, 0, "Lurker"});
    if (turn >= 2) files.positions[29] = {1450, 1450, 0, 120};
    return files;
}

// The text of rows `first`..`last` from column `col`, `width` wide, one line each.
std::string rows_of(const Terminal& t, int first, int last, int col, int width) {
    std::string text;
    for (int row = first; row <= last; ++row) text += t.text(col, row, width) + "\n";
    return text;
}

TEST(ThreatsAndIntercepts, TheThreatViewSortsAndThePlannerOpensFromThePageAndTheList) {
    TempDir dir;
    const fs::path host = dir.path();
    ASSERT_TRUE(fx::write_demo_host(host.string()));
    for (int turn = 1; turn <= 2; ++turn) {
        ASSERT_TRUE(fx::write_turn((host / "game1").string(), race, game_turn(turn)));
        Terminal t(vexlor(host, {"game1", std::to_string(race)}));
        ASSERT_TRUE(t.settle()) << t.dump();
        quit_with_escape(t);
    }
    ASSERT_TRUE(fx::write_turn((host / "game1").string(), race, game_turn(3)));
    Terminal t(vexlor(host, {"game1", std::to_string(race)}));
    ASSERT_TRUE(t.settle()) << t.dump();

    // I on the page's bar: ship 10, estimated a turn on, with both own ships.
    t.type("G10\r");
    const ScreenImage page = image_of(t);
    t.type("I");
    ASSERT_TRUE(t.wait_for("Intercept ship 10 Raider")) << t.dump();
    EXPECT_TRUE(t.screen().contains("Now at ~1500,1569 (age 1), heading 180 at warp 9")) << t.dump();
    // Ship 5 meets it next turn 12 south of itself (warp 4 covers 16); ship 6, 200
    // further south, in two turns 107 north (warp 8 covers 128).
    EXPECT_EQ(t.text(5, 6, 69), "   5 Home Guard              1     180    4      69.0  10/0/8   6/4/0") << t.dump();
    EXPECT_EQ(t.text(5, 7, 69), "   6 Picket                  2       0    8     269.0  1/0/0    6/4/0") << t.dump();
    t.type("x");
    EXPECT_EQ(differences(page, image_of(t)), "") << t.dump();
    // On an own ship it says so.
    t.type("G5\rI");
    EXPECT_TRUE(t.wait_for("Ship 5 is one of your own ships")) << t.dump();
    t.type("x");

    // L, J: the threats by number; D and E nearest first.
    t.type("L");
    t.type("J");
    EXPECT_NE(t.row_text(2).find("2 of 4 ships, 1 of 1 contacts  sort: number  filter: near own ships"),
              std::string::npos) << t.dump();
    EXPECT_EQ(rows_of(t, 4, 6, 2, 69),
              "  10 Crystalline Comet Class Fri ~ 69.0   1 yes   1 6/4/0       5 Rai\n"
              "  20 Birdmen     Nebula Class Fr   60.0   1       0 2/0/0       5 Lur\n"
              "  30 ?           mass 120          70.7   1       0 ?           5    \n")
        << t.dump();
    t.type("D");
    EXPECT_NE(t.row_text(2).find("sort: distance"), std::string::npos) << t.dump();
    EXPECT_EQ(t.text(2, 4, 4) + t.text(2, 5, 4) + t.text(2, 6, 4), "  20  10  30") << t.dump();
    t.type("E");
    EXPECT_NE(t.row_text(2).find("sort: turns to reach"), std::string::npos) << t.dump();
    EXPECT_EQ(t.text(2, 4, 4) + t.text(2, 5, 4) + t.text(2, 6, 4), "  20  10  30") << t.dump();

    // I on the list's row under the bar (the contact, third), and the list given back.
    t.press(Key::down, 2);
    const ScreenImage list = image_of(t);
    t.type("I");
    ASSERT_TRUE(t.wait_for("Intercept ship 30 (contact, mass 120)")) << t.dump();
    EXPECT_TRUE(t.screen().contains("course not known: taken as standing still")) << t.dump();
    t.type("x");
    EXPECT_EQ(differences(list, image_of(t)), "") << t.dump();
    t.press(Key::escape);
    quit_with_escape(t);
}

}  // namespace
}  // namespace e2e
