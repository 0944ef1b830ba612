// One session of the real program that uses every key for finding ships once: go to a
// number, find and find again, Home and End, the list of known ships, a note, a forget
// and its undo, the key list, and q to quit; the hint row below a 26-row screen; every
// pop-up gives back the screen as it was; and the book written at the end differs from
// an untouched session's book by exactly the note and the forget that stayed.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "screen_check.h"

namespace e2e {
namespace {

constexpr std::size_t record_bytes = 100, notes_offset = 40;

// The bar on ship `ship`: its page in the hint row, its line barred and numbered.
void expect_bar_on(const Terminal& t, int ship) {
    const int line = (ship - 1) % 20 + 1, page = (ship - 1) / 20 + 1;
    const std::string number = std::to_string(ship);
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(line), bar_width), 0x13) << "ship " << ship << "\n" << t.dump();
    EXPECT_EQ(t.text(bar_left, row_of_line(line), static_cast<int>(number.size())), number) << t.dump();
    const std::string where = "page " + std::to_string(page) + "/25";
    EXPECT_EQ(t.text(81 - static_cast<int>(where.size()), 26, static_cast<int>(where.size())), where) << t.dump();
}

// Runs `open`, checks what it shows with `check_open`, runs `close` and expects every
// cell back as it was before `open`.
template <class Open, class Check, class Close>
void expect_given_back(Terminal& t, Open open, Check check_open, Close close) {
    const ScreenImage before = image_of(t);
    open(t);
    check_open(t);
    close(t);
    EXPECT_EQ(differences(before, image_of(t)), "") << t.dump();
}

// The demo game's book as the session in `dir` left it.
std::string book_after(const TempDir& dir) { return file_bytes(std::filesystem::path(dir.path()) / "game1/vexlor.dbf"); }

TEST(FindingShips, EveryNewKeyOnceAndTheBookHoldsWhatTheSessionDid) {
    // An untouched session of the same game gives the book to compare with.
    TempDir untouched;
    ASSERT_TRUE(write_demo_game(untouched.path()));
    {
        Terminal t(demo_session(untouched.path()));
        ASSERT_TRUE(t.settle()) << t.dump();
        quit_with_escape(t);
    }
    std::string expected = book_after(untouched);
    ASSERT_EQ(expected.size(), 500 * record_bytes);

    TempDir dir;
    ASSERT_TRUE(write_demo_game(dir.path()));
    Launch launch = demo_session(dir.path());
    launch.rows = 26;
    Terminal t(launch);
    ASSERT_TRUE(t.settle()) << t.dump();
    // What the start's turn changed, until the first key, over the whole row; then the
    // keys to remember.
    EXPECT_EQ(t.text(1, 26, 80), "Turn 1: 26 new, 0 seen again, 0 not seen this turn, 0 moved, 6 contacts         ")
        << t.dump();
    t.press(Key::home);
    EXPECT_EQ(t.text(1, 26, 68), "? keys  / find  G go to  L list  T track  N note  Del forget  q quit") << t.dump();
    expect_bar_on(t, 1);

    // G: the prompt, then ship 47 of page 3 with its line under the bar.
    expect_given_back(
        t, [](Terminal& s) { s.type("G47"); },
        [](const Terminal& s) { EXPECT_TRUE(s.screen().contains("Go to ship: 47")) << s.dump(); },
        [](Terminal& s) { s.press(Key::escape); });
    t.type("G47\r");
    expect_bar_on(t, 47);
    EXPECT_EQ(t.text(name_col, row_of_line(7), 12), "Prism Dancer");

    // End and Home.
    t.press(Key::end);
    expect_bar_on(t, 500);
    t.press(Key::home);
    expect_bar_on(t, 1);

    // /: the race name of the own ships, found from the bar on; F3 the next one.
    t.type("/privateer\r");
    expect_bar_on(t, 5);
    t.press(Key::f3);
    expect_bar_on(t, 12);
    expect_given_back(
        t, [](Terminal& s) { s.type("/nowhere\r"); },
        [](const Terminal& s) { EXPECT_TRUE(s.screen().contains("Not found: nowhere")) << s.dump(); },
        [](Terminal& s) { s.type(" "); });
    expect_bar_on(t, 12);

    // L: the list by number, titled with what the start's turn changed; the threat view
    // says so in the title row; with every ship again, Home, Down three times and Enter
    // go to the fourth row by number, 18 (after 5, contact 9 and 12). Another opening and
    // Escape give the page back.
    t.type("L");
    EXPECT_NE(t.row_text(2).find("Turn 1: 26 new"), std::string::npos) << t.dump();
    // Below the list, the list's own hint and the bar's row, not the browser's keys.
    EXPECT_EQ(t.row_text(26), "? keys of the list" + std::string(54, ' ') + "row 3/32") << t.dump();
    t.type("J");
    EXPECT_NE(t.row_text(2).find("filter: near own ships"), std::string::npos) << t.dump();
    t.type("J");
    t.press(Key::home);
    t.press(Key::down, 3);
    t.press(Key::enter);
    expect_bar_on(t, 18);
    expect_given_back(
        t, [](Terminal& s) { s.type("l"); },
        [](const Terminal& s) { EXPECT_NE(s.row_text(3).find("Ship Race"), std::string::npos) << s.dump(); },
        [](Terminal& s) { s.press(Key::escape); });

    // A note on ship 18.
    t.type("nwatch this one\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 14), "watch this one");

    // Delete and U: ship 47 comes back with its line and its note; ship 23 is forgotten
    // for good.
    t.type("G47\r");
    t.type("ncloaked?\r");
    t.press(Key::del);
    EXPECT_EQ(t.text(name_col, row_of_line(7), 12), std::string(12, ' ')) << t.dump();
    EXPECT_EQ(t.text(notes_col, notes_row, 8), std::string(8, ' ')) << t.dump();
    t.type("U");
    expect_bar_on(t, 47);
    EXPECT_EQ(t.text(name_col, row_of_line(7), 12), "Prism Dancer") << t.dump();
    EXPECT_EQ(t.text(notes_col, notes_row, 8), "cloaked?") << t.dump();
    t.type("G23\r");
    t.press(Key::del);

    // ? and h: every key in the list, the screen given back on any key.
    const auto key_list = [](const Terminal& s) {
        EXPECT_TRUE(s.screen().contains("go to a ship by its number")) << s.dump();
        EXPECT_TRUE(s.screen().contains("undo the last forget")) << s.dump();
    };
    expect_given_back(t, [](Terminal& s) { s.type("?"); }, key_list, [](Terminal& s) { s.type("x"); });
    expect_given_back(t, [](Terminal& s) { s.type("h"); }, key_list, [](Terminal& s) { s.press(Key::down); });
    expect_bar_on(t, 23);

    // q saves and quits as Escape does.
    t.send("q");
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);

    // The notes on ships 18 and 47 (slots 17 and 46), ship 23 (slot 22) forgotten;
    // everything else as the untouched session left it.
    for (const auto& [slot, note] : {std::pair<std::size_t, std::string>{17, "watch this one"}, {46, "cloaked?"}}) {
        expected.replace(slot * record_bytes + notes_offset, note.size(), note);
    }
    expected.replace(22 * record_bytes, record_bytes, std::string(record_bytes, '\0'));
    const std::string saved = book_after(dir);
    ASSERT_EQ(saved.size(), expected.size());
    for (std::size_t slot = 0; slot < 500; ++slot) {
        EXPECT_EQ(saved.substr(slot * record_bytes, record_bytes), expected.substr(slot * record_bytes, record_bytes))
            << "ship " << slot + 1;
    }
}

}  // namespace
}  // namespace e2e
