// Three turns of a small invented game played through the real program, one of them
// started twice: vexlor.hst must hold turns 1 to 3 with each ship's sightings, and
// vexlor.dbf must be byte for byte the book the same starts leave without any history.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "book/history.h"
#include "scenario.h"
#include "support/case_name.h"
#include "support/run_program.h"
#include "tools/demo_game.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

namespace fs = std::filesystem;
namespace fx = vexlor::fixtures;
using vexlor::TurnSource;

constexpr int race = fx::demo_race;

struct At {
    std::int16_t x, y;
};

// Race 5's files of turn 1, 2 or 3. Own ship 5 stays at home; ship 10 (race 7) moves 25
// light-years east every turn; ship 20 (race 3) is seen in turns 1 and 2 and then gone;
// ship 30 (race 4) is new in turn 2.
fx::TurnFiles small_turn(int turn) {
    fx::TurnFiles files;
    files.positions.resize(fx::ship_slots);
    auto position = [&](int id, At at, std::int16_t mass) { files.positions[id - 1] = {at.x, at.y, 0, mass}; };
    files.ships.push_back({5, race, 15, "Home Guard"});
    position(5, {1500, 1500}, 180);
    const At mover{static_cast<std::int16_t>(1000 + 25 * (turn - 1)), 1000};
    files.targets.push_back({10, 7, 5, mover.x, mover.y, 6, 90, "Wanderer"});
    position(10, mover, 120);
    if (turn <= 2) files.targets.push_back({20, 3, 4, 2000, 2000, 7, 180, "Fades Away"});
    if (turn >= 2) files.targets.push_back({30, 4, 3, 2500, 1200, 9, 270, "Newcomer"});
    return files;
}

// One start of the program on the game in `host`/game1, as a player or a script makes it.
struct StartKind {
    const char* name;
    void (*start)(const fs::path& host);
};

void start_on_terminal(const fs::path& host) {
    Terminal t(vexlor(host, {"game1", std::to_string(race)}));
    ASSERT_TRUE(t.settle()) << t.dump();
    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    ASSERT_EQ(exit->code, 0) << describe(exit);
}

void start_in_batch(const fs::path& host) {
    const vexlor::testing::ProgramResult result =
        vexlor::testing::run_program({VEXLOR_BINARY, "--write", "game1", std::to_string(race)}, host.string());
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    ASSERT_EQ(result.err, "");
}

const StartKind start_kinds[] = {
    {"OnTheTerminal", start_on_terminal},
    {"ByTheBatchMode", start_in_batch},
};

// turn, x, y, source: what a track must show of each sighting.
using Seen = std::tuple<int, int, int, int>;

struct ExpectedTrack {
    int ship;
    std::vector<Seen> sightings;  // oldest first
};

constexpr int target = static_cast<int>(TurnSource::target);
constexpr int own_ship = static_cast<int>(TurnSource::own_ship);

const ExpectedTrack expected_tracks[] = {
    {5, {{1, 1500, 1500, own_ship}, {2, 1500, 1500, own_ship}, {3, 1500, 1500, own_ship}}},
    {10, {{1, 1000, 1000, target}, {2, 1025, 1000, target}, {3, 1050, 1000, target}}},
    {20, {{1, 2000, 2000, target}, {2, 2000, 2000, target}}},
    {30, {{2, 2500, 1200, target}, {3, 2500, 1200, target}}},
    {11, {}},  // never in any file
};

// The history file read back, in one read (a 64 MiB history too).
vexlor::HistoryRead read_back(const fs::path& file) {
    std::error_code failed;
    const auto size = fs::file_size(file, failed);
    std::string bytes(failed ? 0 : size, '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return vexlor::read_history(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

class ThreeTurns : public testing::TestWithParam<StartKind> {};

TEST_P(ThreeTurns, AreRecordedOnceEachAndLeaveTheBookAHistoryLessRunLeaves) {
    TempDir with_dir, without_dir;
    const fs::path with = with_dir.path();
    const fs::path without = without_dir.path();
    for (const fs::path& host : {with, without}) ASSERT_TRUE(fx::write_demo_host(host.string()));

    std::string history_before;
    int turn_before = 0;
    for (int turn : {1, 2, 2, 3}) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const bool again = turn == turn_before;
        turn_before = turn;
        for (const fs::path& host : {with, without})
            ASSERT_TRUE(fx::write_turn((host / "game1").string(), race, small_turn(turn)));
        fs::remove(without / "game1/vexlor.hst");

        GetParam().start(with);
        GetParam().start(without);

        EXPECT_TRUE(file_bytes(with / "game1/vexlor.dbf") == file_bytes(without / "game1/vexlor.dbf"))
            << "the history changed the book";
        const std::string history = file_bytes(with / "game1/vexlor.hst");
        if (again) {
            EXPECT_TRUE(history == history_before) << "the same turn started again changed the history";
        }
        history_before = history;
    }

    const vexlor::HistoryRead read = read_back(with / "game1/vexlor.hst");
    ASSERT_EQ(read.verdict, vexlor::HistoryVerdict::ok);
    std::vector<int> turns;
    for (const vexlor::HistoryTurn& t : read.history.turns) turns.push_back(t.number);
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 3}));
    for (const ExpectedTrack& expected : expected_tracks) {
        std::vector<Seen> track;
        for (const vexlor::Sighting& s : vexlor::track_of(read.history, expected.ship - 1))
            track.emplace_back(s.turn, s.x, s.y, static_cast<int>(s.source));
        EXPECT_EQ(track, expected.sightings) << "ship " << expected.ship;
    }
}

INSTANTIATE_TEST_SUITE_P(Vexlor, ThreeTurns, testing::ValuesIn(start_kinds), vexlor::testing::case_name);

// Writes a history of `full` turns of 500 ships, then one of `last` ships, which takes
// 24 + full * 10,020 + (1 + last) * 20 bytes.
void write_long_history(const fs::path& file, int full, int last) {
    vexlor::History h;
    for (int t = 1; t <= full + 1; ++t) {
        const std::size_t ships = t <= full ? 500 : static_cast<std::size_t>(last);
        h.turns.push_back({static_cast<std::int16_t>(t), static_cast<vexlor::TurnDigest>(t), h.sightings.size(), ships});
        for (std::size_t slot = 0; slot < ships; ++slot) {
            vexlor::Sighting s;
            s.turn = static_cast<std::int16_t>(t);
            s.slot = static_cast<std::int16_t>(slot);
            s.x = static_cast<std::int16_t>(t);
            s.source = TurnSource::target;
            h.sightings.push_back(s);
        }
    }
    const std::vector<std::uint8_t> image = vexlor::encode_history(h);
    write_file(file, std::string(image.begin(), image.end()));
}

// A history exactly as large as what is read (6,697 turns of 500 ships and one of 244:
// 64 MiB): it is read, and the turn this start adds pushes out the oldest turn, so the
// file never grows past what the next start reads.
TEST(HistoryAtItsLimit, IsReadAndTheOldestTurnMakesRoomForTheNew) {
    TempDir dir;
    const fs::path host = dir.path();
    ASSERT_TRUE(fx::write_demo_host(host.string()));
    ASSERT_TRUE(fx::write_turn((host / "game1").string(), race, small_turn(1)));
    const fs::path file = host / "game1/vexlor.hst";
    write_long_history(file, 6697, 244);
    ASSERT_EQ(fs::file_size(file), vexlor::largest_history);

    // A start on the terminal and Escape: the history read and written back, without the
    // maps that W would draw from all of it.
    Terminal t(vexlor(host, {"game1", std::to_string(race)}));
    ASSERT_TRUE(t.settle(Settle{.bound = milliseconds{30000}})) << t.dump();
    EXPECT_FALSE(t.screen().contains("vexlor.hst")) << "a notice on the history\n" << t.dump();
    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit(milliseconds{30000});
    ASSERT_TRUE(exit) << t.dump();
    ASSERT_EQ(exit->code, 0) << describe(exit);

    EXPECT_FALSE(fs::exists(host / "game1/vexlor.hst.1")) << "the full history was kept aside";
    EXPECT_LE(fs::file_size(file), vexlor::largest_history);
    const vexlor::HistoryRead read = read_back(file);
    ASSERT_EQ(read.verdict, vexlor::HistoryVerdict::ok);
    ASSERT_EQ(read.history.turns.size(), 6698u);
    EXPECT_EQ(read.history.turns.front().number, 2) << "turn 1 dropped";
    EXPECT_EQ(read.history.turns.back().number, 6699);
    EXPECT_EQ(read.history.turns.back().count, 3u) << "this start's turn: ships 5, 10 and 20";
}

// Turn files put back to an earlier turn's exact bytes: recorded as a new turn, and the
// start says which turn they repeat, over the first page until a key on the terminal,
// on standard error in batch mode.
class RepeatedTurnFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fx::write_demo_host(host.string()));
        for (int turn : {1, 2}) {
            ASSERT_TRUE(fx::write_turn((host / "game1").string(), race, small_turn(turn)));
            start_in_batch(host);
        }
        ASSERT_TRUE(fx::write_turn((host / "game1").string(), race, small_turn(1)));
    }

    void expect_three_turns() const {
        const vexlor::HistoryRead read = read_back(host / "game1/vexlor.hst");
        ASSERT_EQ(read.verdict, vexlor::HistoryVerdict::ok);
        EXPECT_EQ(read.history.last_turn(), 3) << "the repeated files are a turn of their own";
    }

    TempDir dir;
    const fs::path host = dir.path();
    static constexpr const char* said = "These turn files are the same as turn 1's";
};

TEST_F(RepeatedTurnFiles, AreNamedOverTheFirstPageUntilAKey) {
    Terminal t(vexlor(host, {"game1", std::to_string(race)}));
    ASSERT_TRUE(t.wait_for(said)) << t.dump();
    t.type("x");
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_FALSE(t.screen().contains(said)) << t.dump();
    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
    expect_three_turns();
}

TEST_F(RepeatedTurnFiles, AreNamedOnTheBatchModesStandardError) {
    const vexlor::testing::ProgramResult result =
        vexlor::testing::run_program({VEXLOR_BINARY, "--write", "game1", std::to_string(race)}, host.string());
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string("vexlor: ") + said + "\n");
    expect_three_turns();
}

}  // namespace
}  // namespace e2e
