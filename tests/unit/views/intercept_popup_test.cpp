// The intercept planner's pop-up: its title rows and one row per own ship with the
// weapons side by side, the ships that cannot make it marked, a target without a course
// taken as standing still, the screen given back, and the notices in its place.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "support/put_ship.h"
#include "support/screen_dump.h"
#include "views/intercept_popup.h"

namespace vexlor {
namespace {

using testing::row_text;

// A ship seen this turn; race 5's with the own ships' heading. Short for the cases.
ship_entry& put(Book& book, int number, int owner, int x, int y, const char* name, int hull) {
    return testing::put_ship(book, number, {.owner = owner, .hull = hull, .name = name, .x = x, .y = y,
                                            .heading = owner == 5 ? -1 : 0, .seen = true, .current = true});
}

class InterceptPopup : public ::testing::Test {
protected:
    InterceptPopup() {
        terminal = &use_headless_terminal();
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 80; ++col) put_cell(col, row, static_cast<std::uint8_t>('a' + (col + row) % 26), 0x1E);
        }
        page = screen_state();
        book.race = 5;
        std::strcpy(book.hull_name[0], "Gnat Scout");
        std::strcpy(book.hull_name[1], "Prism Cruiser");
        book.hull_spec[0] = {0, 0, 0, 0, 0, 1};
        book.hull_spec[1] = {0, 0, 0, 2, 4, 6};
        put(book, 3, 5, 1000, 1000, "Picket", 1);      // 100 south of the target's estimate
        put(book, 4, 5, 1000, 5000, "Far Away", 2);    // beyond 20 turns
        ship_entry& raider = put(book, 9, 7, 1000, 1181, "Raider", 2);
        raider.heading = 180, raider.warp = 9;         // south at warp 9, seen a turn ago: now ~(1000, 1100)
        for (std::int16_t turn = 1; turn <= 2; ++turn) book.turn_history.history.turns.push_back({turn, 0, 0, 0});
        book.turn_history.last_seen.fill(2);
        book.turn_history.last_seen[8] = 1;
    }
    // Opens the planner on `ship` and gives rows `first`..`last` (columns 5 to 76) as
    // they stand at the first key.
    std::vector<std::string> shown(int ship, int first, int last) {
        std::vector<std::string> rows;
        terminal->at_key = [&](const ScreenState&) {
            if (rows.empty()) for (int row = first; row <= last; ++row) rows.push_back(row_text(row, 5, 76));
        };
        show_intercept(book, ship);
        terminal->at_key = nullptr;
        return rows;
    }
    void expect_page_back() const {
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(page));
        EXPECT_EQ(terminal->keys_left(), 0u);
    }
    static std::string padded(const std::string& text) { return text + std::string(72 - text.size(), ' '); }

    HeadlessTerminal* terminal = nullptr;
    Book book{no_files};
    ScreenState page;
};

TEST_F(InterceptPopup, OwnShipsByEarliestInterceptWithBothShipsWeapons) {
    terminal->plain('x');
    const std::vector<std::string> rows = shown(9, 3, 7);
    const std::vector<std::string> expected = {
        padded("Intercept ship 9 Raider  Crystalline Prism Cruiser  B/T/F 6/4/2"),
        padded("Now at ~1000,1100 (age 1), heading 180 at warp 9"),
        padded(intercept_heads),
        // Head-on: next turn the raider is at (1000, 1019), 19 north: warp 5 gets there.
        padded("   3 Picket                  1       0    5     100.0  1/0/0    6/4/2"),
        // Straight behind it at warp 9: never caught.
        padded("   4 Far Away            not within 20 turns   3900.0  6/4/2    6/4/2"),
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k], expected[k]) << "row " << k;
    expect_page_back();
}

TEST_F(InterceptPopup, ATargetWithoutACourseStandsStill) {
    book.entry[8].warp = 0;
    book.entry[8].y = 1019;
    terminal->plain('x');
    const std::vector<std::string> rows = shown(9, 4, 7);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], padded("Now at 1000,1019 (age 1), course not known: taken as standing still"));
    EXPECT_EQ(rows[2], padded("   3 Picket                  1       0    5      19.0  1/0/0    6/4/2"));
    expect_page_back();
}

TEST_F(InterceptPopup, NoticesWhereThereIsNothingToPlan) {
    struct Case {
        const char* name;
        int ship;
        std::string notice;
    };
    const std::vector<Case> cases = {
        {"an own ship", 3, "Ship 3 is one of your own ships"},
        {"an empty slot", 50, "Ship 50: nothing known to intercept"},
        {"an ally's ship", 12, "Ship 12 is an ally's: Lizard"},
    };
    put(book, 12, 2, 1100, 1100, "Friend", 1);
    book.relations.of_race[1] = Relation::ally;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terminal->plain('x');
        std::string screen;
        terminal->at_key = [&screen](const ScreenState&) { screen = testing::screen_text(); };
        show_intercept(book, c.ship);
        terminal->at_key = nullptr;
        EXPECT_NE(screen.find(c.notice), std::string::npos) << screen;
        expect_page_back();
    }
    book.entry[2].seen = 0, book.entry[3].seen = 0;
    terminal->plain('x');
    std::string screen;
    terminal->at_key = [&screen](const ScreenState&) { screen = testing::screen_text(); };
    show_intercept(book, 9);
    terminal->at_key = nullptr;
    EXPECT_NE(screen.find("No own ship in this turn's files to intercept with"), std::string::npos) << screen;
    expect_page_back();
}

}  // namespace
}  // namespace vexlor
