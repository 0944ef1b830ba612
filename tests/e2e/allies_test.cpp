// An ally's turn files in the game directory, through the real program's batch mode: what
// the book and the history hold afterwards, record by record, and what a relations file
// or an ally file that cannot be used makes it say.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "book/database_file.h"
#include "book/history.h"
#include "scenario.h"
#include "support/run_program.h"
#include "tools/game_files.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace vexlor;
using namespace vexlor::fixtures;

std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Race 2's files: its own ships 38 (which the player's target file names too) and 60; its
// sightings of ship 70 (new), ship 5 (the player's own) and ship 9 (which the player knows
// only from the position file); positions of 60, 70 and 9.
void write_lizard_files(const fs::path& game) {
    write_file(game / "ship2.dat", as_text(encode_ship_file({{38, 2, 26, "Lizard Own"}, {60, 2, 30, "Ally Flagship"}})));
    write_file(game / "target2.dat", as_text(encode_target_file({{70, 8, 7, 1500, 1500, 40, 90, "Seen by Lizard"},
                                                                  {5, 5, 9, 1, 1, 15, 10, "Fake"},
                                                                  {9, 7, 4, 9999, 9999, 3, 180, "Identified"}})));
    std::vector<PositionRecord> positions(500);
    // The index is the ship number less one, so slot 59 is ship 60. The last value is the mass the
    // book shows afterwards, as the 150 of ship 70 does.
    positions[59] = {1234, 1456, 0, 200};
    positions[69] = {1500, 1500, 0, 150};
    // Values meant to be noticed: if the ally's record replaced the player's for ship 9, the book
    // would show 9999 and a mass of 1.
    positions[8] = {9999, 9999, 0, 1};
    write_file(game / "shipxy2.dat", as_text(encode_position_file(positions)));
    // A neutral race's files are never read.
    write_file(game / "target3.dat", as_text(encode_target_file({{80, 9, 5, 10, 10, 12, 0, "Not shared"}})));
}

// A book that cannot be opened comes back as an empty table, so a run that saved nothing fails in
// the field checks that follow instead of crashing the test.
EntryTable read_book(const fs::path& file) {
    EntryTable entries{};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return entries;
    load_database(entries, f);
    std::fclose(f);
    return entries;
}

// The source of `ship`'s sighting in the history's last turn: its race, or -1 for none.
int source_race_of(const History& history, int ship) {
    int race = -1;
    for (const Sighting& s : history.sightings) {
        // Slots count from 0, so ship 60 is slot 59. Earlier turns are passed over, and if a ship
        // had two sightings in the last turn the later one would win.
        if (s.turn == history.last_turn() && s.slot == ship - 1) race = s.source_race;
    }
    return race;
}

// One game in a directory of its own. The members are initialised in the order they stand, `host`
// from `dir` and `game` from `host`, so they must not be reordered. write() runs the program from
// `host`, which is why "game1" can be relative.
struct Game {
    TempDir dir;
    fs::path host = dir.path();
    fs::path game = host / "game1";

    vexlor::testing::ProgramResult write() {
        return vexlor::testing::run_program({VEXLOR_BINARY, "--write", "game1", "5"}, host.string());
    }
};

TEST(Allies, AnAllysFilesAddWhatTheRulesAllowAndTheHistorySaysWhoSawIt) {
    Game g;
    ASSERT_TRUE(write_demo_game(g.host, 1));
    write_lizard_files(g.game);
    write_file(g.game / "vexlor.rel", "2 ally\n3 neutral\n");
    const vexlor::testing::ProgramResult result = g.write();
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");

    // The same turn without an ally's files or relations gives the baseline: whatever differs
    // between the two books came from the ally.
    TempDir alone_dir;
    ASSERT_TRUE(write_demo_game(alone_dir.path(), 1));
    ASSERT_EQ(vexlor::testing::run_program({VEXLOR_BINARY, "--write", "game1", "5"}, alone_dir.path()).status, 0);
    const EntryTable with_ally = read_book(g.game / "vexlor.dbf");
    const EntryTable alone = read_book(fs::path(alone_dir.path()) / "game1/vexlor.dbf");

    const auto at = [](const EntryTable& t, int ship) -> const ship_entry& { return t[static_cast<std::size_t>(ship - 1)]; };
    for (int ship = 1; ship <= 500; ++ship) {
        // These three are the ships the ally may add to or complete. The others are compared as
        // whole records, so a change in any field fails.
        if (ship == 9 || ship == 60 || ship == 70) continue;
        EXPECT_EQ(std::memcmp(&at(with_ally, ship), &at(alone, ship), sizeof(ship_entry)), 0)
            << "ship " << ship << ": the ally's files changed it (the player's own ship 5, the player's sighting 38, "
               "the neutral's 80 must stay as the player's files left them)";
    }
    const ship_entry& flagship = at(with_ally, 60);
    EXPECT_EQ(flagship.owner, 2);
    EXPECT_STREQ(flagship.name, "Ally Flagship");
    // The place comes from slot 59 of the ally's position file. The ship file written above gives
    // no heading, and the entry holds -1 for it.
    EXPECT_EQ(flagship.x, 1234);
    EXPECT_EQ(flagship.heading, -1);
    EXPECT_EQ(flagship.seen, 1);
    const ship_entry& sighted = at(with_ally, 70);
    EXPECT_EQ(sighted.owner, 8);
    EXPECT_EQ(sighted.heading, 90);
    EXPECT_EQ(sighted.mass, 150);
    // Owner and name come from the ally's target file, while place and mass must equal those of
    // the run without an ally.
    const ship_entry& identified = at(with_ally, 9);
    EXPECT_EQ(identified.owner, 7);
    EXPECT_STREQ(identified.name, "Identified");
    EXPECT_EQ(identified.x, at(alone, 9).x) << "the player's position record stands";
    EXPECT_EQ(identified.mass, at(alone, 9).mass);

    const std::string image = file_bytes(g.game / "vexlor.hst");
    const HistoryRead read = read_history(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
    ASSERT_EQ(read.verdict, HistoryVerdict::ok);
    EXPECT_EQ(source_race_of(read.history, 60), 2);
    EXPECT_EQ(source_race_of(read.history, 70), 2);
    EXPECT_EQ(source_race_of(read.history, 9), 2);
    // Source 0 marks what the player's own files reported. Ship 38 is in the ally's ship file too,
    // yet keeps 0; ship 80 has no sighting at all, hence -1.
    EXPECT_EQ(source_race_of(read.history, 38), 0);
    EXPECT_EQ(source_race_of(read.history, 5), 0);
    EXPECT_EQ(source_race_of(read.history, 80), -1);
}

TEST(Allies, WhatCannotBeUsedIsToldOnceAndKept) {
    // `spoil` damages the files after they are written, `error` is the whole of standard error,
    // and `merged` says whether the ally's sighting of ship 70 must still reach the book.
    struct TroubleCase {
        const char* name;
        std::string relations;
        void (*spoil)(const fs::path& game);
        std::string error;
        bool merged;
    };
    const TroubleCase cases[] = {
        {"a relation word unknown", "2 friend\n", [](const fs::path&) {},
         "vexlor: vexlor.rel line 1 is not understood: every race taken as an enemy until you change one (R)\n", false},
        {"race 12", "12 ally\n", [](const fs::path&) {},
         "vexlor: vexlor.rel line 1 is not understood: every race taken as an enemy until you change one (R)\n", false},
        {"an ally file cut short", "2 ally\n",
         [](const fs::path& game) {
             std::string ship = file_bytes(game / "ship2.dat");
             // Losing three bytes breaks the last ship record only. target2.dat stays whole, so
             // ship 70 still arrives and `merged` is true.
             write_file(game / "ship2.dat", ship.substr(0, ship.size() - 3));
         },
         "vexlor: Ally files read as far as they go: ship2.dat\n", true},
    };
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so no book or history carries over from the one before.
        Game g;
        ASSERT_TRUE(write_demo_game(g.host, 1));
        write_lizard_files(g.game);
        write_file(g.game / "vexlor.rel", c.relations);
        c.spoil(g.game);
        const vexlor::testing::ProgramResult result = g.write();
        EXPECT_EQ(result.status, 0);
        // Compared in full, so a message told twice would fail as well as a missing one.
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(file_bytes(g.game / "vexlor.rel"), c.relations) << "kept as it was";
        // Index 69 is ship 70, whose owner 8 is named only in the ally's target file.
        EXPECT_EQ(read_book(g.game / "vexlor.dbf")[69].owner == 8, c.merged);
    }
}

}  // namespace
}  // namespace e2e
