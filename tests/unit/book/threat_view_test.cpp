// The list's rows for contacts and the threat view's measures: own ships of this turn
// only, distances from the estimates, turns to reach, closing, the sort keys by distance
// and by turns, and the filters that take contacts in or leave them out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/book.h"
#include "book/known_ships.h"

namespace vexlor {
namespace {

ship_entry& put(Book& book, int number, std::int16_t owner, std::int16_t x, std::int16_t y, std::int16_t heading = 0,
                std::int16_t warp = 0, bool seen = true) {
    ship_entry& e = book.entry[static_cast<std::size_t>(number - 1)];
    e.id = static_cast<std::int16_t>(number), e.owner = owner, e.x = x, e.y = y, e.heading = heading, e.warp = warp;
    e.seen = seen ? 1 : 0, e.current = 1;
    return e;
}

// Race 5. Own ship 1 in this turn's files at (1000, 1000), own ship 2 not in them.
class ThreatView : public ::testing::Test {
protected:
    ThreatView() {
        book.race = 5;
        for (std::int16_t turn = 1; turn <= 3; ++turn) book.turn_history.history.turns.push_back({turn, 0, 0, 0});
        book.turn_history.last_seen.fill(3);
        put(book, 1, 5, 1000, 1000, -1);
        put(book, 2, 5, 2000, 2000, -1, 0, false);
        put(book, 10, 7, 1050, 1000);                         // 50 away, standing still
        put(book, 11, 7, 1000, 800, 0, 8);                    // seen two turns ago heading north at warp 8
        book.turn_history.last_seen[10] = 1;                  // now ~(1000, 928): 72 away, closing
        put(book, 12, 7, 2000, 2050);                         // near own ship 2 only
        put(book, 13, 0, 1000, 1060, 0, 0, false).mass = 100; // a contact 60 away
        put(book, 14, 0, 3000, 3000, 0, 0, false).mass = 20;  // a contact far away
        put(book, 15, 3, 1030, 1000, -1);                     // race 3 with heading -1: 30 away
        put(book, 16, 3, 1200, 1000, 270, 9);                 // 200 away, closing, 3 turns
    }
    KnownShips list(ShipFilter filter, char sort) const {
        for (const ShipSort& s : ship_sorts()) {
            if (s.key == sort) return list_known_ships(book, filter, s);
        }
        ADD_FAILURE() << "no sort " << sort;
        return {};
    }
    static std::vector<int> numbers(const KnownShips& list) {
        std::vector<int> out;
        for (const KnownShip& row : list.rows) out.push_back(row.ship);
        return out;
    }
    Book book{no_files};
};

TEST_F(ThreatView, OnlyWithinOneJumpOfThisTurnsOwnShipsMeasuredFromTheEstimate) {
    ShipFilter threats;
    threats.threats_only = true;
    const KnownShips by_number = list(threats, 'N');
    EXPECT_EQ(numbers(by_number), (std::vector<int>{10, 11, 13, 15}));
    struct Expected {
        int ship;
        double distance;
        bool estimated, closing;
        int turns, age;
    };
    const Expected expected[] = {
        {10, 50, false, false, 1, 0}, {11, 72, true, true, 1, 2}, {13, 60, false, false, 1, 0}, {15, 30, false, false, 1, 0},
    };
    for (std::size_t k = 0; k < by_number.rows.size(); ++k) {
        const KnownShip& row = by_number.rows[k];
        SCOPED_TRACE("ship " + std::to_string(row.ship));
        EXPECT_EQ(row.nearest_own, 1);
        EXPECT_NEAR(row.distance, expected[k].distance, 1e-9);
        EXPECT_EQ(row.now.estimated, expected[k].estimated);
        EXPECT_EQ(row.closing, expected[k].closing);
        EXPECT_EQ(row.turns, expected[k].turns);
        EXPECT_EQ(row.now.age, expected[k].age);
    }
    EXPECT_EQ(by_number.shown_contacts, 1);
    EXPECT_EQ(numbers(list(threats, 'D')), (std::vector<int>{15, 10, 13, 11}));
}

TEST_F(ThreatView, TheSortKeysMeasureEveryRowNearestFirst) {
    // Own ship 1 measures 0 from itself; own ship 2 is 1414 from it (18 turns); 12 is
    // 1450 (18 turns, farther); 14 is 2828 (35 turns).
    const std::vector<int> by_turns = numbers(list(ShipFilter{}, 'E'));
    EXPECT_EQ(by_turns, (std::vector<int>{1, 15, 10, 13, 11, 16, 2, 12, 14}));
    const KnownShips by_distance = list(ShipFilter{}, 'D');
    EXPECT_EQ(numbers(by_distance), by_turns) << "the same order here";
    EXPECT_EQ(by_distance.rows[5].turns, 3);
    EXPECT_TRUE(by_distance.rows[5].closing);
    Book lonely{no_files};
    lonely.race = 5;
    put(lonely, 7, 3, 0, 0);
    put(lonely, 8, 5, 0, 0, -1, 0, false);
    const KnownShips unmeasured = list_known_ships(lonely, ShipFilter{}, ship_sorts()[5]);
    ASSERT_EQ(unmeasured.rows.size(), 2u);
    EXPECT_EQ(unmeasured.rows[0].nearest_own, 0) << "no own ship in this turn's files: nothing to measure from";
}

TEST_F(ThreatView, ContactsAreRowsOfTheirOwnFilterAndOfNoRace) {
    struct Case {
        const char* name;
        ShipFilter filter;
        std::vector<int> rows;
    };
    ShipFilter contacts, race7, foreign, seen;
    contacts.contacts_only = true;
    race7.race = 7;
    foreign.foreign_only = true;
    seen.seen_only = true;
    const std::vector<Case> cases = {
        {"every row", {}, {1, 2, 10, 11, 12, 13, 14, 15, 16}},
        {"contacts", contacts, {13, 14}},
        {"one race: no contacts", race7, {10, 11, 12}},
        {"not own: contacts too", foreign, {10, 11, 12, 13, 14, 15, 16}},
        {"seen this turn: no contacts", seen, {1, 10, 11, 12, 15, 16}},
    };
    for (const Case& c : cases) EXPECT_EQ(numbers(list(c.filter, 'N')), c.rows) << c.name;
    const KnownShips all = list({}, 'N');
    EXPECT_EQ(all.known, 7);
    EXPECT_EQ(all.contacts, 2);
    EXPECT_EQ(filter_label(contacts), "contacts");
}

}  // namespace
}  // namespace vexlor
