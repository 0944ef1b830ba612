// An ally's turn files merged after the player's own: what they may add to the book and
// what they may never touch.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/ally_import.h"
#include "support/memory_file.h"
#include "support/temp_dir.h"
#include "tools/game_files.h"

namespace vexlor {
namespace {

using namespace fixtures;
using testing::MemoryFile;

// Race numbers count from 1, as ship numbers do, while the arrays indexed by them count from 0.
constexpr int own = 5, ally = 2;

// 500 position records, those given set.
Bytes positions(std::initializer_list<std::pair<int, PositionRecord>> given) {
    // Ships not given keep a default record. Numbers must lie between 1 and book_slots, since they
    // are used as an index without a check.
    std::vector<PositionRecord> records(book_slots);
    for (const auto& [ship, record] : given) records[static_cast<std::size_t>(ship - 1)] = record;
    return encode_position_file(records);
}

// The book after the player's own merge, and where each slot of this turn came from.
struct Merged {
    // All three arrays are indexed by ship number minus one, so ship 10 is at index 9. `from`
    // holds the race whose files named the ship, or 0 when no ally's did.
    EntryTable entries{};
    TurnSources sources{};
    SourceRaces from{};

    ship_entry& ship(int n) { return entries[static_cast<std::size_t>(n - 1)]; }
    // A ship the player's own files named this turn.
    void player_saw(int n, TurnSource source, std::int16_t owner, std::int16_t x) {
        // Clears the whole slot, notes included, so a test that needs a note has to write it after
        // this call.
        ship(n) = {};
        ship(n).id = static_cast<std::int16_t>(n);
        ship(n).owner = owner;
        ship(n).x = x;
        ship(n).mass = 99;
        // A position file alone does not tell who a ship is, so such a ship is placed but not
        // counted as seen.
        ship(n).seen = source == TurnSource::position ? 0 : 1;
        ship(n).current = 1;
        sources[static_cast<std::size_t>(n - 1)] = source;
    }
    void merge(const Bytes& target, const Bytes& ship_file, const Bytes& shipxy, int race = ally) {
        // The MemoryFile objects have to outlive the merge_ally call, which is handed what their
        // get() returns.
        const MemoryFile t(target), s(ship_file), p(shipxy);
        merge_ally(entries, sources, from, own, {race, t.get(), s.get(), p.get()});
    }
};

TEST(AllyImport, TheAllysShipsAndSightingsBecomeSightings) {
    Merged m;
    std::strcpy(m.ship(10).notes, "watch this one");
    // Ship 10 is the ally's own, named in its ship file, and ship 20 a stranger in its target
    // file. The position file adds to both.
    m.merge(encode_target_file({{20, 7, 9, 1500, 1600, 40, 90, "Raider"}}), encode_ship_file({{10, 2, 5, "Spear"}}),
            positions({{10, {100, 200, 0, 150}}, {20, {1500, 1600, 0, 300}}}));
    const ship_entry& own_of_ally = m.ship(10);
    EXPECT_EQ(own_of_ally.owner, ally);
    EXPECT_EQ(own_of_ally.hull, 5);
    EXPECT_STREQ(own_of_ally.name, "Spear");
    EXPECT_EQ(own_of_ally.heading, -1) << "the ship file gives no heading";
    EXPECT_EQ(own_of_ally.x, 100);
    EXPECT_EQ(own_of_ally.mass, 150);
    EXPECT_EQ(own_of_ally.seen, 1);
    EXPECT_EQ(own_of_ally.current, 1);
    EXPECT_STREQ(own_of_ally.notes, "watch this one") << "notes are never touched";
    // The ally's own ship is recorded as a target and not as own_ship, since to the player it is a
    // sighting.
    EXPECT_EQ(m.sources[9], TurnSource::target);
    EXPECT_EQ(m.from[9], ally);

    const ship_entry& sighted = m.ship(20);
    EXPECT_EQ(sighted.owner, 7);
    EXPECT_EQ(sighted.warp, 9);
    EXPECT_EQ(sighted.heading, 90);
    EXPECT_STREQ(sighted.name, "Raider");
    EXPECT_EQ(m.from[19], ally);
    EXPECT_EQ(m.from[0], 0) << "a slot the ally's files did not name";
    EXPECT_EQ(m.sources[0], TurnSource::none);
}

TEST(AllyImport, ThePlayersOwnFilesAndShipsAlwaysWin) {
    struct WinCase {
        const char* name;
        TurnSource player;     // what the player's own files did with ship 30 (none: nothing)
        std::int16_t owner;    // the owner they gave
        std::int16_t ally_owner;  // the owner the ally's target record claims
        bool ally_identity;    // whether the ally's record gives who it is
        bool ally_position;    // whether the ally's position stands
    };
    const WinCase cases[] = {
        {"the player's target file named it", TurnSource::target, 7, 7, false, false},
        {"the player's own ship", TurnSource::own_ship, own, 7, false, false},
        {"the player's own ship seen last turn", TurnSource::none, own, 7, false, false},
        {"the ally calls it one of the player's", TurnSource::none, 0, own, false, false},
        {"only the player's position file placed it", TurnSource::position, 0, 7, true, false},
        {"nothing of the player's", TurnSource::none, 0, 7, true, true},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Merged m;
        // With no source this turn only the owner is set, as if left from an earlier turn. That is
        // how the player's own ship from last turn is told from a slot nobody knows.
        if (c.player != TurnSource::none) m.player_saw(30, c.player, c.owner, 1000);
        else m.ship(30).owner = c.owner;
        // Taken before the merge, so the refused cases can show that not one byte of the entry
        // changed.
        const ship_entry before = m.ship(30);
        // The ally's values differ from the 1000 and 99 that player_saw sets, so x and mass tell
        // whose position stood.
        m.merge(encode_target_file({{30, c.ally_owner, 8, 2000, 2100, 12, 45, "Other"}}), {}, positions({{30, {2000, 2100, 0, 77}}}));
        const ship_entry& e = m.ship(30);
        if (c.ally_identity) {
            EXPECT_EQ(e.owner, c.ally_owner);
            EXPECT_STREQ(e.name, "Other");
            EXPECT_EQ(m.from[29], ally);
            // For the ship that only the player's position file placed, this goes from 0 to 1,
            // because the ally's record now says who it is.
            EXPECT_EQ(e.seen, 1);
        } else {
            EXPECT_EQ(std::memcmp(&e, &before, sizeof e), 0) << "untouched";
            EXPECT_EQ(m.from[29], 0);
        }
        // Who a ship is and where it is are settled separately. When only the player's position
        // file placed it, the name becomes "Other" but x stays 1000 and mass 99; with nothing from
        // the player, the ally's 2000 and 77 are taken.
        EXPECT_EQ(e.x, c.ally_position ? 2000 : before.x);
        EXPECT_EQ(e.mass, c.ally_position ? 77 : before.mass);
    }
}

TEST(AllyImport, TheFirstAllyToNameAShipKeepsIt) {
    Merged m;
    // Both merges work on the same book and sources, so the second ally finds ship 40 already
    // named. The order of the calls decides which one wins.
    m.merge(encode_target_file({{40, 7, 8, 10, 10, 12, 45, "First"}}), {}, {}, 2);
    m.merge(encode_target_file({{40, 7, 8, 90, 90, 12, 45, "Second"}}), {}, {}, 3);
    EXPECT_STREQ(m.ship(40).name, "First");
    EXPECT_EQ(m.from[39], 2);
}

TEST(AllyImport, ShortAndDamagedFilesAreReadAsFarAsTheyGo) {
    Merged m;
    Bytes target = encode_target_file({{50, 7, 8, 10, 10, 12, 45, "Whole"}, {51, 7, 8, 10, 10, 12, 45, "Cut"}});
    // Takes the end off the last record only, so ship 50 before it is still whole.
    target.resize(target.size() - 5);
    Bytes stray = encode_target_file({{-3, 7, 8, 1, 1, 1, 1, "Nowhere"}, {501, 7, 8, 1, 1, 1, 1, "Beyond"}});
    Bytes shipxy = positions({{50, {11, 12, 0, 60}}});
    // Too short to reach ship 50, so its x stays at the 10 from the target file instead of
    // becoming 11.
    shipxy.resize(100);
    m.merge(target, stray, shipxy);
    EXPECT_STREQ(m.ship(50).name, "Whole");
    EXPECT_EQ(m.ship(51).id, 0) << "the cut record is skipped";
    EXPECT_EQ(m.ship(50).x, 10) << "the position file ended before ship 50";
}

// The files in the game directory: only races marked ally are read, and a file cut short
// is named in the notice.
TEST(AllyImport, OnlyAlliesFilesAreReadAndAShortOneIsNamed) {
    testing::TempDir dir;
    const Bytes target = encode_target_file({{60, 7, 8, 10, 10, 12, 45, "From two"}});
    Bytes cut = encode_ship_file({{61, 3, 4, "From three"}});
    // One missing byte is enough to make the file's only record incomplete.
    cut.pop_back();
    write_file(dir.file("target2.dat"), target);
    write_file(dir.file("ship3.dat"), encode_ship_file({{62, 3, 4, "Neutral's"}}));
    write_file(dir.file("target11.dat"), encode_target_file({{63, 7, 8, 10, 10, 12, 45, "From eleven"}}));
    write_file(dir.file("ship11.dat"), cut);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // merge_ally_files is given no directory and finds the files by name in the current one, so
    // the test moves there and goes back afterwards.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    Relations relations;
    // Index is race minus one, so this marks race 2, the next line race 3, and index 10 race 11.
    relations.of_race[1] = Relation::ally;
    relations.of_race[2] = Relation::neutral;
    relations.of_race[4] = Relation::ally;  // the player's own race: never read
    relations.of_race[10] = Relation::ally;
    Merged m;
    const AllyImport merged = merge_ally_files(m.entries, m.sources, m.from, own, relations);
    ASSERT_EQ(chdir(here), 0);
    // Races 3 and 5 are missing from the list, one being neutral and the other the player's own.
    // Race 2 counts although it has no ship file.
    EXPECT_EQ(merged.races, (std::vector<int>{2, 11}));
    EXPECT_STREQ(m.ship(60).name, "From two");
    EXPECT_EQ(m.ship(62).id, 0) << "a neutral race's files are not read";
    EXPECT_STREQ(m.ship(63).name, "From eleven");
    // Files that do not exist, such as ship2.dat, are not named; the notice is for a file that is
    // there but ends too soon.
    EXPECT_EQ(merged.notice(), "Ally files read as far as they go: ship11.dat");
}

}  // namespace
}  // namespace vexlor
