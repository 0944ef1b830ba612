// The merge summary's numbers against the list's filters of the same names: over a game
// of three turns (ships new, gone, back, moved, contacts appearing and identified), each
// number is exactly the rows its filter shows; and a book started without a history
// counts no ship as new.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "book/history_file.h"
#include "book/known_ships.h"
#include "support/empty_game.h"
#include "tools/demo_game.h"

namespace vexlor {
namespace {

namespace fx = fixtures;
using testing::EmptyGame;

// Race 5's game:
//   ship 5   own, at home every turn
//   ship 10  race 7, moves 36 east every turn
//   ship 20  race 3, seen in turn 1 only (then a green line)
//   ship 30  race 9, new in turn 2, stands still in turn 3
//   ship 40  a contact from turn 2 on, identified as race 2 in turn 3
//   ship 50  a contact in turn 3 only
fx::TurnFiles game_turn(int turn) {
    fx::TurnFiles files;
    files.positions.assign(500, {});
    files.ships.push_back({5, 5, 3, "Home Guard"});
    files.positions[4] = {1200, 1200, 0, 150};
    files.targets.push_back({10, 7, 6, static_cast<std::int16_t>(1000 + 36 * turn), 1500, 12, 90, "Drifter"});
    if (turn == 1) files.targets.push_back({20, 3, 4, 2000, 2000, 8, 180, "Gone Soon"});
    if (turn >= 2) files.targets.push_back({30, 9, 0, 2500, 1200, 40, 0, "Newcomer"});
    if (turn == 2) files.positions[39] = {1300, 1300, 0, 90};
    if (turn == 3) files.targets.push_back({40, 2, 5, 1310, 1300, 7, 90, "Unmasked"});
    if (turn == 3) files.positions[49] = {900, 900, 0, 60};
    return files;
}

int rows_of(const Book& book, ShipFilter filter) {
    return static_cast<int>(list_known_ships(book, filter, ship_sorts()[0]).rows.size());
}

TEST(TurnChanges, EachSummaryNumberIsTheRowsOfItsFilter) {
    EmptyGame game;
    struct Step {
        int turn;
        const char* summary;
    };
    const Step steps[] = {
        {1, "Turn 1: 3 new, 0 seen again, 0 not seen this turn, 0 moved, 0 contacts"},
        {2, "Turn 2: 1 new, 2 seen again, 1 not seen this turn, 1 moved, 1 contact"},
        {3, "Turn 3: 0 new, 4 seen again, 1 not seen this turn, 2 moved, 1 contact"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("turn " + std::to_string(step.turn));
        ASSERT_TRUE(fx::write_turn(game.path(), 5, game_turn(step.turn)));
        auto book = game.open_book();
        open_history(*book);
        ASSERT_TRUE(book->turn_history.summary);
        const TurnSummary& s = *book->turn_history.summary;
        EXPECT_EQ(summary_text(s), step.summary);
        const std::pair<TurnChange, int> numbers[] = {{TurnChange::new_ships, s.new_ships},
                                                      {TurnChange::seen_again, s.seen_again},
                                                      {TurnChange::not_seen, s.not_seen},
                                                      {TurnChange::moved, s.moved}};
        for (const auto& [change, count] : numbers) {
            ShipFilter filter;
            filter.change = change;
            EXPECT_EQ(rows_of(*book, filter), count) << change_label(change);
        }
        ShipFilter contacts;
        contacts.contacts_only = true;
        EXPECT_EQ(rows_of(*book, contacts), s.contacts);
        const KnownShips all = list_known_ships(*book, ShipFilter{}, ship_sorts()[0]);
        EXPECT_EQ(all.known, s.new_ships + s.seen_again + s.not_seen) << "every ship of a race is one of the three";
        EXPECT_EQ(all.contacts, s.contacts);
    }
}

// 3 ships known, the history deleted: the next start records turn 1 of a new history,
// and none of the three is new.
TEST(TurnChanges, ABookStartedWithoutAHistoryHasNoNewShips) {
    EmptyGame game;
    ASSERT_TRUE(fx::write_turn(game.path(), 5, game_turn(1)));
    {
        auto book = game.open_book();
        open_history(*book);
    }
    ASSERT_EQ(std::remove(game.file("vexlor.hst").c_str()), 0);
    ASSERT_TRUE(fx::write_turn(game.path(), 5, game_turn(2)));
    auto book = game.open_book();
    open_history(*book);
    ASSERT_TRUE(book->turn_history.summary);
    EXPECT_EQ(summary_text(*book->turn_history.summary),
              "Turn 1: 1 new, 2 seen again, 1 not seen this turn, 1 moved, 1 contact");
}

}  // namespace
}  // namespace vexlor

namespace vexlor {
namespace {

// What allies' files gave is counted apart, after its number, ally by ally.
TEST(TurnChanges, AlliesSightingsAreCountedApart) {
    EntryTable entries{};
    SlotsBefore before{};
    SourceRaces from{};
    const auto sighted = [&](int slot, std::int16_t owner, bool held, int ally) {
        entries[static_cast<std::size_t>(slot)].owner = owner;
        entries[static_cast<std::size_t>(slot)].seen = 1;
        before[static_cast<std::size_t>(slot)].held = held;
        from[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(ally);
    };
    sighted(1, 7, false, 0);
    sighted(2, 7, false, 2);
    sighted(3, 8, false, 2);
    sighted(4, 8, false, 3);
    sighted(5, 9, true, 2);
    sighted(6, 9, true, 0);
    const TurnCounts counts = count_changes(entries, before, &from);
    TurnSummary s{.turn = 7, .new_ships = counts.new_ships, .seen_again = counts.seen_again};
    s.new_from = counts.new_from, s.seen_again_from = counts.seen_again_from;
    EXPECT_EQ(summary_text(s),
              "Turn 7: 4 new (2 from Lizard, 1 from Birdmen), 2 seen again (1 from Lizard), 0 not seen this turn, 0 moved, "
              "0 contacts");
    EXPECT_EQ(count_changes(entries, before).new_from, AllyCounts{}) << "without sources nothing is an ally's";
}

}  // namespace
}  // namespace vexlor
