// The fixture writer's encoders, byte for byte against hand-written bytes, and
// the promises of the demo game that other tests lean on.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tools/demo_game.h"
#include "tools/game_files.h"

namespace vexlor::fixtures {
namespace {

namespace fs = std::filesystem;

// Checks the encoders' output against literal bytes, the demo game's data for the special cases it
// must hold, and the mkgame program by its file sizes and exit codes. The encoder tests take
// records apart with slice and expect_junk, so that both the fields and the filler between them
// are covered. Numbers are 16-bit with the low byte first, and text is padded with zeros or cut to
// its field. The tests that write files do so below the temporary directory and remove them at the
// end.
Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t count) {
    EXPECT_LE(offset + count, bytes.size());
    // EXPECT_LE only records the failure and goes on, so this check keeps the iterators inside the
    // file.
    if (offset + count > bytes.size()) return {};
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Every byte of record `record` in [from, to) is filler: non-zero, and not one
// repeated value, so a misplaced field read cannot look plausible.
void expect_junk(const Bytes& file, std::size_t record, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        EXPECT_NE(file[record + i], 0) << "offset " << i;
        if (i > from) {
            EXPECT_NE(file[record + i], file[record + i - 1]) << "offset " << i;
        }
    }
}

TEST(FixtureEncoders, TargetFileHasHeaderAndFieldsLittleEndian) {
    const std::string twenty = "Twenty Chars Exactly";  // no room for a terminator
    ASSERT_EQ(twenty.size(), 20u);
    // The three names fill, underfill and overrun the 20-byte field. The -2 goes into the two-byte
    // header as given, so it need not match the number of records.
    const Bytes file = encode_target_file(
        {{47, 7, -1, 0x0102, 300, 105, -1, twenty},
         {500, 11, 9, -5, 0, 1, 359, std::string("A\x1b[2J") + "\x07"},
         {1, 1, 1, 1, 1, 1, 1, "Much Longer Than Twenty"}},
        -2);
    ASSERT_EQ(file.size(), 2u + 3 * 34);
    EXPECT_EQ(slice(file, 0, 2), (Bytes{0xFE, 0xFF}));

    // Seven two-byte fields: 0x0102 becomes 02 01, 300 (0x012C) becomes 2C 01, and -1 becomes FF
    // FF.
    const Bytes first_fields = {0x2F, 0x00, 0x07, 0x00, 0xFF, 0xFF, 0x02, 0x01,
                                0x2C, 0x01, 0x69, 0x00, 0xFF, 0xFF};
    EXPECT_EQ(slice(file, 2, 14), first_fields);
    EXPECT_EQ(slice(file, 16, 20), text_bytes(twenty));

    const std::size_t second = 2 + 34;
    EXPECT_EQ(slice(file, second, 2), (Bytes{0xF4, 0x01}));
    EXPECT_EQ(slice(file, second + 6, 2), (Bytes{0xFB, 0xFF}));  // x = -5
    // Control bytes in a name are stored unchanged, and the rest of the field is zero.
    EXPECT_EQ(slice(file, second + 14, 20),
              (Bytes{'A', 0x1B, '[', '2', 'J', 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    EXPECT_EQ(slice(file, second + 34 + 14, 20), text_bytes("Much Longer Than Twe"));
}

TEST(FixtureEncoders, ShipFileKeepsHullAtOddOffsetAndJunkElsewhere) {
    const Bytes file = encode_ship_file({{300, 5, -2, "Lantern"}, {2, 5, 104, "Second"}}, 2);
    ASSERT_EQ(file.size(), 2u + 2 * 107);
    EXPECT_EQ(slice(file, 0, 2), (Bytes{0x02, 0x00}));

    const std::size_t r = 2;
    EXPECT_EQ(slice(file, r, 4), (Bytes{0x2C, 0x01, 0x05, 0x00}));
    EXPECT_EQ(slice(file, r + 19, 2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(slice(file, r + 45, 20),
              (Bytes{'L', 'a', 'n', 't', 'e', 'r', 'n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The three gaps of 15, 24 and 42 bytes and the 26 bytes of fields make up the whole record of
    // 107.
    expect_junk(file, r, 4, 19);
    expect_junk(file, r, 21, 45);
    expect_junk(file, r, 65, 107);

    const std::size_t r2 = r + 107;
    EXPECT_EQ(slice(file, r2 + 19, 2), (Bytes{0x68, 0x00}));
    EXPECT_EQ(slice(file, r2 + 45, 6), text_bytes("Second"));
}

TEST(FixtureEncoders, PositionFileIsHeaderlessEightByteRecordsOfAnyCount) {
    EXPECT_TRUE(encode_position_file({}).empty());
    const Bytes file = encode_position_file({{-1, 2000, 7, 0}, {0x1234, -300, 0, 32767}});
    EXPECT_EQ(file, (Bytes{0xFF, 0xFF, 0xD0, 0x07, 0x07, 0x00, 0x00, 0x00,
                           0x34, 0x12, 0xD4, 0xFE, 0x00, 0x00, 0xFF, 0x7F}));
    // The book has 500 slots, but the encoder does not stop there: 600 records give 4800 bytes.
    EXPECT_EQ(encode_position_file(std::vector<PositionRecord>(600)).size(), 600u * 8);
}

TEST(FixtureEncoders, HullspecPlacesNameAndSixFiguresAmongJunk) {
    const std::string thirty_one = "Harrier Class Long Range Tender";  // cut at 30
    ASSERT_EQ(thirty_one.size(), 31u);
    const Bytes file = encode_hullspec(
        {{thirty_one, 1, 2, 3, 4, 5, 6}, {"Scout  ", 600, -1, 0x0203, 0, 10, 255}});
    ASSERT_EQ(file.size(), 2u * 60);

    EXPECT_EQ(slice(file, 0, 30), text_bytes(thirty_one.substr(0, 30)));
    EXPECT_EQ(slice(file, 40, 2), (Bytes{1, 0}));
    EXPECT_EQ(slice(file, 46, 2), (Bytes{2, 0}));
    EXPECT_EQ(slice(file, 50, 8), (Bytes{3, 0, 4, 0, 5, 0, 6, 0}));
    // The first two figures stand apart at 40 and 46, the other four side by side from 50; the
    // bytes between are filler, so a read that strays into them does not find a plausible zero.
    expect_junk(file, 0, 30, 40);
    expect_junk(file, 0, 42, 46);
    expect_junk(file, 0, 48, 50);
    expect_junk(file, 0, 58, 60);

    const std::size_t r2 = 60;
    Bytes padded = text_bytes("Scout  ");
    padded.resize(30, 0);
    EXPECT_EQ(slice(file, r2, 30), padded);
    EXPECT_EQ(slice(file, r2 + 40, 2), (Bytes{0x58, 0x02}));
    EXPECT_EQ(slice(file, r2 + 46, 2), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(slice(file, r2 + 50, 8), (Bytes{0x03, 0x02, 0, 0, 10, 0, 0xFF, 0}));
}

TEST(FixtureEncoders, StarMapFilesHoldPositionsAndTwentyByteNames) {
    // Neither file stores a planet number, so a planet is matched by its place: the first has
    // bytes 0 to 5 in one file and 0 to 19 in the other. The second name has 21 characters and
    // loses the last.
    const std::vector<PlanetRecord> planets = {{-5, 10, 999, "Haven   "},
                                               {2999, 1000, 0, "Outer Rim Waystation!"}};
    EXPECT_EQ(encode_xyplan(planets),
              (Bytes{0xFB, 0xFF, 0x0A, 0x00, 0xE7, 0x03, 0xB7, 0x0B, 0xE8, 0x03, 0x00, 0x00}));
    const Bytes names = encode_planet_names(planets);
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(slice(names, 0, 20),
              (Bytes{'H', 'a', 'v', 'e', 'n', ' ', ' ', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slice(names, 20, 20), text_bytes("Outer Rim Waystation"));
}

TEST(FixtureWriter, CreatesDirectoriesAndReportsFailure) {
    // The process id keeps test processes running at the same time apart, and the removal clears
    // what an earlier run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("vexlor_fixtures_write." + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::string nested = (root / "a" / "b" / "file.dat").string();
    ASSERT_TRUE(write_file(nested, {1, 2, 3}));
    EXPECT_EQ(fs::file_size(nested), 3u);

    // A regular file where a directory should be: no write, a false result.
    EXPECT_FALSE(write_file((root / "a" / "b" / "file.dat" / "inner.dat").string(), {1}));
    fs::remove_all(root);
}

TEST(DemoGame, HoldsTheCasesItPromises) {
    const auto hulls = demo_hulls();
    ASSERT_EQ(hulls.size(), 105u);
    int full_width = 0;
    // Counts names that fill all 30 bytes without a trailing space, which leaves no room for a
    // terminator; each true adds 1.
    for (const auto& h : hulls) full_width += h.name.size() == 30 && h.name.back() != ' ';
    EXPECT_EQ(full_width, 1);

    const auto planets = demo_planets();
    ASSERT_EQ(planets.size(), 500u);
    EXPECT_EQ(planets[36].x, planets[211].x);
    EXPECT_EQ(planets[36].y, planets[211].y);

    const auto has_target = [](const TurnFiles& t, int id) {
        for (const auto& r : t.targets) {
            if (r.id == id) return true;
        }
        return false;
    };
    const TurnFiles one = demo_turn(1);
    const TurnFiles two = demo_turn(2);
    ASSERT_EQ(one.positions.size(), 500u);
    ASSERT_EQ(two.positions.size(), 500u);
    EXPECT_TRUE(has_target(one, 47));
    EXPECT_FALSE(has_target(two, 47));
    // Positions are indexed by ship number minus 1, so ship 47 is at 46. It has neither a target
    // record nor a mass in turn 2, unlike ship 52 below.
    EXPECT_EQ(two.positions[46].mass, 0);
    // Ship 52: sighted in turn 1, only its position in turn 2.
    EXPECT_TRUE(has_target(one, 52));
    EXPECT_FALSE(has_target(two, 52));
    EXPECT_NE(two.positions[51].mass, 0);
}

// A ship weighs at least its empty hull: in every turn of the demo and in the full book,
// each position record's mass against the hull the slot has by then (the ship file's,
// else the target file's, else the one an earlier turn gave it).
TEST(DemoGame, EveryShipWeighsAtLeastItsHull) {
    const auto hulls = demo_hulls();
    struct Game {
        const char* name;
        std::vector<TurnFiles> turns;
    };
    for (const Game& game : {Game{"demo", {demo_turn(1), demo_turn(2), demo_turn(3)}}, Game{"full", {full_turn()}}}) {
        // Indexed by ship number, so index 0 is unused and the size is one more than the slots. It
        // lives across the turns, so a hull learned in turn 1 still serves in turn 3.
        std::vector<int> hull_of(ship_slots + 1, 0);
        for (std::size_t turn = 0; turn < game.turns.size(); ++turn) {
            const TurnFiles& files = game.turns[turn];
            for (const auto& r : files.targets) hull_of[static_cast<std::size_t>(r.id)] = r.hull;
            // Runs after the targets, so the ship file's hull wins when both name the same ship.
            for (const auto& r : files.ships) hull_of[static_cast<std::size_t>(r.id)] = r.hull;
            for (std::size_t slot = 0; slot < files.positions.size(); ++slot) {
                const int hull = hull_of[slot + 1];
                const int mass = files.positions[slot].mass;
                if (hull == 0 || mass == 0) continue;  // no hull known, or no mass given
                // Stops before the index below could run past the list; hull numbers start at 1,
                // so hull 105 is element 104.
                ASSERT_LE(hull, static_cast<int>(hulls.size()));
                EXPECT_GE(mass, hulls[static_cast<std::size_t>(hull - 1)].hull_mass)
                    << game.name << " turn " << turn + 1 << ": ship " << slot + 1 << " of hull " << hull;
            }
        }
    }
}

TEST(Mkgame, WritesTheFilesAndRefusesBadArguments) {
    const fs::path root = fs::temp_directory_path() / ("vexlor_mkgame_run." + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::string mkgame = VEXLOR_MKGAME;
    const std::string quiet = " 2>/dev/null";

    ASSERT_EQ(std::system((mkgame + " --turn 2 " + root.string()).c_str()), 0);
    EXPECT_EQ(fs::file_size(root / "hullspec.dat"), 105u * 60);
    EXPECT_EQ(fs::file_size(root / "xyplan.dat"), 500u * 6);
    EXPECT_EQ(fs::file_size(root / "planet.nm"), 500u * 20);
    EXPECT_EQ(fs::file_size(root / "game1" / "shipxy5.dat"), 500u * 8);
    // The record count is left open: a remainder of 2 means the two-byte header followed by whole
    // 34-byte records.
    EXPECT_EQ(fs::file_size(root / "game1" / "target5.dat") % 34, 2u);
    EXPECT_EQ(fs::file_size(root / "game1" / "ship5.dat") % 107, 2u);

    // These arguments lack a directory or a value, give a turn or option that is refused, hold too
    // many names, or join --full with --turn; each must exit with 2.
    for (const char* args : {"", " --turn", " --turn 4 x", " --bogus x", " a b c", " --full --turn 1 x"}) {
        const int status = std::system((mkgame + args + quiet).c_str());
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace vexlor::fixtures
