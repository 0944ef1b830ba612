// The relations pop-up (R): the races with their relations, chosen by race key or the
// arrows, turned by Space or Enter, kept in vexlor.rel, and the screen given back.

#include <gtest/gtest.h>

#include <string>

#include "book/book.h"
#include "book/relations_file.h"
#include "screen/console.h"
#include "support/key_snapshots.h"
#include "support/screen_dump.h"
#include "support/temp_dir.h"
#include "views/relations_popup.h"

namespace vexlor {
namespace {

// A fresh book with its own directory for each case, so a relations file left by one case cannot
// be found by the next. The text printed at the top gives the screen comparison something to lose.
struct Session {
    testing::TempDir dir;
    // Uses dir in its initialiser, so dir has to be declared first. The database path also decides
    // where vexlor.rel goes, which the write failure test relies on.
    Book book{no_files, dir.file("vexlor.dbf")};
    testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();

    Session() {
        // Race 5 becomes the player's own, shown as "you" and not open to change.
        book.race = 5;
        gotoxy(1, 1);
        cprintf("the page under the box");
    }
};

// Race n is stored at of_race[n - 1] and drawn on row n + 7, so of_race[1] is the Lizard on row 9.
// Races 10 and 11 have the keys a and b. Escape is the only key, so the single snapshot shows the
// box as it opens, with race 1 chosen.
TEST(RelationsPopup, ListsTheRacesWithTheirRelationsAndTheOwnAsYou) {
    Session s;
    s.book.relations.of_race[1] = Relation::ally;
    s.terminal.plain(key::escape);
    relations_popup(s.book);
    ASSERT_EQ(s.terminal.snapshots.size(), 1u);
    const testing::Snapshot& shown = s.terminal.snapshots[0];
    EXPECT_EQ(shown.text(8, 23, 55), " 1  Federation          enemy    ");
    EXPECT_EQ(shown.text(9, 23, 55), " 2  Lizard              ally     ");
    EXPECT_EQ(shown.text(12, 23, 55), " 5  Privateer           you      ");
    EXPECT_EQ(shown.text(18, 23, 55), " b  Colonies            enemy    ");
    EXPECT_EQ(shown.attr(23, 8), 0x13) << "the chosen race in the bar's colours";
    EXPECT_EQ(shown.attr(23, 9), 0x1B);
}

// A relation turns from enemy to neutral to ally and back to enemy. Two turns on race 2 therefore
// give ally, and three on race 3 end where they began. Up from race 1 goes to race 11, and a
// capital A chooses race 10 just as a small one would.
TEST(RelationsPopup, KeysChooseAndTurnRelationsAndTheFileKeepsThem) {
    struct KeyCase {
        const char* name;
        std::vector<KeyEvent> keys;  // before Escape
        Relations expected;
    };
    const auto plain = [](std::uint8_t c) { return KeyEvent{KeyEvent::Kind::plain, c}; };
    const auto extended = [](std::uint8_t c) { return KeyEvent{KeyEvent::Kind::extended, c}; };
    // Takes race numbers from 1 and lists just the differences; a race not named keeps the
    // default, enemy.
    auto relations = [](std::initializer_list<std::pair<int, Relation>> set) {
        Relations r;
        for (const auto& [race, relation] : set) r.of_race[static_cast<std::size_t>(race - 1)] = relation;
        return r;
    };
    const KeyCase cases[] = {
        {"race key, Space twice", {plain('2'), plain(' '), plain(' ')}, relations({{2, Relation::ally}})},
        {"Down from the first, Enter", {extended(scan::down), plain(key::enter)}, relations({{2, Relation::neutral}})},
        {"Up wraps to the last", {extended(scan::up), plain(' ')}, relations({{11, Relation::neutral}})},
        {"capital race code", {plain('A'), plain(' '), plain(' ')}, relations({{10, Relation::ally}})},
        {"round to enemy again", {plain('3'), plain(' '), plain(' '), plain(' ')}, relations({})},
        {"the own race does not turn", {plain('5'), plain(' ')}, relations({})},
        {"other keys do nothing", {plain('x'), extended(scan::f1), plain('7')}, relations({})},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        // Taken before any key is queued or the box drawn, so the comparison covers the whole
        // screen and the cursor column.
        const ScreenState before = screen_state();
        for (const KeyEvent& k : c.keys) {
            k.kind == KeyEvent::Kind::plain ? s.terminal.plain(k.code) : s.terminal.extended(k.code);
        }
        s.terminal.plain(key::escape);
        relations_popup(s.book);
        EXPECT_TRUE(s.book.relations == c.expected);
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(before)) << "the screen given back";
        EXPECT_EQ(screen_state().cursor_col, before.cursor_col);
        // Derived from the end result, not from the keys pressed: "round to enemy again" turns a
        // relation three times, yet no file may appear because the relations equal the defaults.
        const bool changed = !(c.expected == Relations{});
        EXPECT_EQ(testing::file_exists(s.dir.file("vexlor.rel")), changed) << "written only when a relation changed";
        if (changed) {
            EXPECT_TRUE(load_relations(s.dir.file("vexlor.rel")).relations == c.expected);
        }
    }
}

// The path leads into a directory that was never created, so the save fails. The notice waits for
// a key of its own, which is why a fourth key follows Escape and the fourth snapshot, index 3,
// holds the message. The failed save must not undo the change in memory: one turn leaves race 2
// neutral.
TEST(RelationsPopup, AFileThatCannotBeWrittenIsToldAndTheRelationsHold) {
    Session s;
    s.book.db_path = s.dir.file("gone/vexlor.dbf");
    s.terminal.plain('2');
    s.terminal.plain(' ');
    s.terminal.plain(key::escape);
    s.terminal.plain(' ');  // closes the notice
    relations_popup(s.book);
    ASSERT_EQ(s.terminal.snapshots.size(), 4u);
    EXPECT_NE(s.terminal.snapshots[3].text(12).find("vexlor.rel cannot be written"), std::string::npos)
        << s.terminal.snapshots[3].text(12);
    EXPECT_EQ(s.book.relations.of(2), Relation::neutral);
}

}  // namespace
}  // namespace vexlor
