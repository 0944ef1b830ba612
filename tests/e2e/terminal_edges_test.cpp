// The terminal around the program: a screen garbled by another program's output and
// Ctrl-L, the screen left clear at the end on terminals without an alternate screen, and
// the detail window's message for a missing star map, always whole inside the window.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "screen_check.h"
#include "support/case_name.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

constexpr int ship5_line = 5;  // "Vexlor Pride": Enter opens its detail window
const std::string scribble = "\x1b[2J\x1b[5;5Hgarbage from elsewhere\x1b[12;40H*** wall message ***";

struct RepaintCase {
    const char* name;
    std::function<void(Terminal&)> open;   // what stands on the screen when it is garbled
    std::function<void(Terminal&)> close;  // and what then brings the page back
};

class CtrlL : public testing::TestWithParam<RepaintCase> {};

TEST_P(CtrlL, RepaintsTheGarbledScreenAndDoesNothingElse) {
    const DemoGame game;
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.press(Key::down, ship5_line - 1);
    const ScreenImage page = as_seen(image_of(t));
    GetParam().open(t);
    const ScreenImage shown = as_seen(image_of(t));

    t.write_from_outside(scribble);
    ASSERT_TRUE(t.settle()) << t.dump();
    ASSERT_NE(differences(shown, image_of(t)), "") << "the screen was not garbled";
    t.type("\x0c");
    EXPECT_EQ(differences(shown, as_seen(image_of(t))), "") << t.dump();

    GetParam().close(t);
    EXPECT_EQ(differences(page, as_seen(image_of(t))), "") << t.dump();
    t.press(Key::down);
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(ship5_line + 1), bar_width), 0x13) << t.dump();
    quit_with_escape(t);
}

const RepaintCase repaint_cases[] = {
    {"Browser", [](Terminal&) {}, [](Terminal&) {}},
    {"HelpPopup", [](Terminal& t) { t.press(Key::f1); }, [](Terminal& t) { t.type(" "); }},
    {"DetailWindow", [](Terminal& t) { t.press(Key::enter); }, [](Terminal& t) { t.type(" "); }},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, CtrlL, testing::ValuesIn(repaint_cases),
                         vexlor::testing::case_name);

TEST(CtrlLInANote, RepaintsAndTypesNothing) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.type("N");
    t.type("o");
    const ScreenImage shown = as_seen(image_of(t));
    t.write_from_outside(scribble);
    ASSERT_TRUE(t.settle()) << t.dump();
    t.type("\x0c");
    EXPECT_EQ(differences(shown, as_seen(image_of(t))), "") << t.dump();
    EXPECT_EQ(t.cursor().col, notes_col + 1);
    t.type("k\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 3), "ok ") << t.dump();
    quit_with_escape(t);
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").substr(40, 3), std::string("ok\0", 3));
}

// Every row of the terminal's screen that is not blank, numbered.
std::string rows_not_blank(const Terminal& t) {
    std::string out;
    for (int row = 1; row <= t.screen().rows(); ++row) {
        const std::string text = t.row_text(row);
        if (text.find_first_not_of(' ') != std::string::npos) out += std::to_string(row) + ": " + text + "\n";
    }
    return out;
}

struct EndCase {
    const char* name;
    const char* term;
    bool save_fails;  // the game directory is gone when the book is saved
};

class EndOfSession : public testing::TestWithParam<EndCase> {};

TEST_P(EndOfSession, LeavesTheTerminalCleared) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    DemoSession t(game, demo_session(host, GetParam().term));
    ASSERT_TRUE(t.opened()) << t.dump();
    ASSERT_FALSE(t.screen().alt_screen()) << "a terminal without an alternate screen";
    ASSERT_NE(rows_not_blank(t), "");
    if (GetParam().save_fails) std::filesystem::remove_all(host / "game1");

    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, GetParam().save_fails ? 1 : 0) << describe(exit);
    if (!GetParam().save_fails) {
        EXPECT_EQ(rows_not_blank(t), "") << t.dump();
        return;
    }
    const std::string left = rows_not_blank(t);
    EXPECT_NE(left.find("Error Writing Data file"), std::string::npos) << t.dump();
    EXPECT_EQ(left.find('\n'), left.size() - 1) << "the message alone on a cleared screen\n" << t.dump();
}

const EndCase end_cases[] = {
    {"Linux", "linux", false},
    {"Vt100", "vt100", false},
    {"Vt100FailedSave", "vt100", true},
    {"LinuxFailedSave", "linux", true},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, EndOfSession, testing::ValuesIn(end_cases),
                         vexlor::testing::case_name);

struct StarMapCase {
    const char* name;
    std::vector<const char*> removed;
    std::function<void(Terminal&)> before;  // what moves the cursor first
    std::vector<std::string> rows;          // from (10, 11) down
};

class MissingStarMap : public testing::TestWithParam<StarMapCase> {};

TEST_P(MissingStarMap, MessageInFullOnTheListRows) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.press(Key::down, ship5_line - 1);
    GetParam().before(t);
    for (const char* name : GetParam().removed) std::filesystem::remove(host / name);

    t.press(Key::enter);
    int row = 11;
    for (const std::string& text : GetParam().rows) {
        EXPECT_EQ(t.text(10, row, 28), text + std::string(28 - text.size(), ' ')) << t.dump();
        EXPECT_EQ(shared_attr(t, 9, row, 29), 0x30) << t.screen().dump_attrs(8, row, 31, 1);
        EXPECT_EQ(t.text(8, row, 1) + t.text(38, row, 1), "││") << "the ship window's sides, row " << row;
        ++row;
    }
    EXPECT_EQ(t.text(40, 18, 1) + t.text(76, 18, 1), "└┘") << "the hull window whole\n" << t.dump();
    EXPECT_EQ(t.text(42, 8, 12), "Vexlor Pride");
    t.type(" ");
    quit_with_escape(t);
}

const std::vector<std::string> both_rows = {"can't find xyplan.dat", "can't find planet.nm"};

const StarMapCase star_map_cases[] = {
    {"AfterALongNote", {"xyplan.dat"},
     [](Terminal& t) {
         t.type("N");
         t.type(std::string(50, 'n') + "\r");
     },
     {"can't find xyplan.dat"}},
    {"BothFilesMissing", {"xyplan.dat", "planet.nm"}, [](Terminal&) {}, both_rows},
    // The help pop-up leaves the cursor on the hull window's bottom edge.
    {"CursorOnTheHullWindow", {"xyplan.dat", "planet.nm"},
     [](Terminal& t) {
         t.press(Key::f1);
         t.type(" ");
     },
     both_rows},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, MissingStarMap, testing::ValuesIn(star_map_cases),
                         vexlor::testing::case_name);

// Below 80 x 24 only the request for a larger terminal is shown: keys wait for the
// resize, but Escape ends the session as a hang-up does, with the book saved.
struct TooSmallCase {
    const char* name;
    int cols, rows;
};

class TooSmallScreen : public testing::TestWithParam<TooSmallCase> {};

TEST_P(TooSmallScreen, WaitsForTheResizeAndEscapeSavesAndQuits) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    Launch launch = demo_session(host);
    launch.cols = GetParam().cols;
    launch.rows = GetParam().rows;
    DemoSession t(game, launch);
    ASSERT_TRUE(t.opened()) << t.dump();
    EXPECT_TRUE(t.screen().contains("at least 80 x 24")) << t.dump();
    EXPECT_TRUE(t.screen().contains("Escape to save the book and quit.")) << t.dump();
    t.type("N");
    t.press(Key::down);
    t.type("\x1bx");  // an Alt chord is no Escape
    ASSERT_TRUE(t.running()) << t.dump();
    EXPECT_FALSE(std::filesystem::exists(host / "game1/vexlor.dbf"));

    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").size(), 50000u);
    EXPECT_TRUE(t.echo());
    EXPECT_FALSE(t.screen().alt_screen());
}

const TooSmallCase too_small_cases[] = {
    {"Rows23", 80, 23}, {"Cols79", 79, 25}, {"Tiny", 40, 10}};

INSTANTIATE_TEST_SUITE_P(Vexlor, TooSmallScreen, testing::ValuesIn(too_small_cases),
                         vexlor::testing::case_name);

// While a note is typed the terminal shrinks: Escape then ends the session exactly as the
// terminal closing would, half-typed note included.
TEST(TooSmallScreen, EscapeDuringANoteEndsAsAHangUpDoes) {
    std::string books[2];
    for (int escape = 0; escape < 2; ++escape) {
        const DemoGame game;
        const std::filesystem::path host = game.host();
        DemoSession t(game);
        ASSERT_TRUE(t.opened()) << t.dump();
        t.type("N");
        t.type("half typed");
        if (escape) {
            t.resize(60, 20);
            ASSERT_TRUE(t.settle()) << t.dump();
            t.send_key(Key::escape);
        } else {
            t.hang_up();
        }
        const std::optional<Exit> exit = t.wait_exit();
        ASSERT_TRUE(exit) << t.dump();
        EXPECT_EQ(exit->signal, 0) << describe(exit);
        books[escape] = file_bytes(host / "game1/vexlor.dbf");
    }
    EXPECT_EQ(books[0].size(), 50000u);
    EXPECT_TRUE(books[0] == books[1]) << "Escape on the too-small screen saved another book than a hang-up";
}

// At exactly 24 rows the page frame's top edge is left out and everything else is one
// row higher.
TEST(Terminal80x24, ShowsTheScreenWithoutItsTopEdge) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    Launch launch = demo_session(host);
    launch.rows = 24;
    DemoSession t(game, launch);
    ASSERT_TRUE(t.opened()) << t.dump();
    const auto up = [](int row) { return row - 1; };

    EXPECT_NE(t.row_text(up(2)).find("Race"), std::string::npos) << "the heads on row 1\n" << t.dump();
    EXPECT_EQ(t.text(4, up(24), 1) + t.text(78, up(24), 1), "╘╛") << t.dump();
    EXPECT_EQ(t.text(4, up(notes_row), 11), "Ship Notes:") << t.dump();
    EXPECT_EQ(shared_attr(t, bar_left, up(row_of_line(1)), bar_width), 0x13) << t.dump();
    t.press(Key::down, ship5_line - 1);
    EXPECT_EQ(shared_attr(t, bar_left, up(row_of_line(ship5_line)), bar_width), 0x13) << t.dump();
    t.type("N");
    t.type("low note");
    EXPECT_EQ(t.cursor().row, 24);
    EXPECT_TRUE(t.cursor().visible);
    t.type("\r");
    EXPECT_EQ(t.text(notes_col, 24, 8), "low note") << t.dump();
    const ScreenImage page = as_seen(image_of(t));

    // The detail window, whose top edge (row 3) is on row 2.
    t.press(Key::enter);
    EXPECT_EQ(t.text(8, up(3), 1) + t.text(38, up(24), 1), "╒╛") << t.dump();
    EXPECT_EQ(t.text(42, up(8), 12), "Vexlor Pride") << t.dump();
    t.type(" ");
    EXPECT_EQ(differences(page, as_seen(image_of(t))), "") << t.dump();

    // 25 rows and back: the whole screen, then again without its top edge.
    t.resize(80, 25);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(frame_damage(t), "") << t.dump();
    EXPECT_EQ(t.text(notes_col, notes_row, 8), "low note") << t.dump();
    t.resize(80, 24);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(differences(page, as_seen(image_of(t))), "") << t.dump();
    quit_with_escape(t);
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").substr((ship5_line - 1) * 100 + 40, 9), std::string("low note\0", 9));
}

// The list of known ships keeps its title (the counts, the order and the filter) off
// the screen's first row, which an 80 x 24 terminal leaves out.
TEST(Terminal80x24, TheKnownShipsListShowsItsTitle) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    Launch launch = demo_session(host);
    launch.rows = 24;
    DemoSession t(game, launch);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.type("L");
    EXPECT_TRUE(t.screen().contains("Turn 1: 26 new, 0 seen again")) << "what the start's turn changed\n" << t.dump();
    EXPECT_TRUE(t.screen().contains("Ship Race")) << t.dump();
    t.type("R");
    EXPECT_TRUE(t.screen().contains("sort: race  filter: none")) << t.dump();
    t.press(Key::escape);
    quit_with_escape(t);
}

// The key list, which Vexlor places itself, keeps its whole frame on the rows an 80 x 24
// terminal shows; PgDn brings its last lines.
TEST(Terminal80x24, TheKeyListShowsItsTopEdge) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    Launch launch = demo_session(host);
    launch.rows = 24;
    DemoSession t(game, launch);
    ASSERT_TRUE(t.opened()) << t.dump();
    const ScreenImage page = as_seen(image_of(t));
    t.type("?");
    EXPECT_NE(t.row_text(1).find("\u2552"), std::string::npos) << "the top corner on the first row shown\n" << t.dump();
    EXPECT_NE(t.row_text(24).find("\u2558"), std::string::npos) << "the bottom corner on the last\n" << t.dump();
    t.press(Key::page_down);
    EXPECT_TRUE(t.screen().contains("suspend to the shell")) << t.dump();
    t.type(" ");
    EXPECT_EQ(differences(page, as_seen(image_of(t))), "") << t.dump();
    quit_with_escape(t);
}

// Ctrl-Z, or SIGTSTP from outside, under a job-control shell: while stopped the terminal
// is as it was found; SIGCONT (what fg sends) brings the screen back, with nothing typed
// lost and nothing saved.
struct SuspendCase {
    const char* name;
    std::function<void(Terminal&)> suspend;
};

class Suspension : public testing::TestWithParam<SuspendCase> {};

// The image with one row left out (its cells all alike).
ScreenImage without_row(ScreenImage image, int row) {
    const auto from = static_cast<std::size_t>((row - 1) * image.cols);
    for (std::size_t i = from; i < from + static_cast<std::size_t>(image.cols); ++i) image.cells[i] = {};
    return image;
}

TEST_P(Suspension, HandsTheTerminalBackAndRepaintsOnContinue) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    Launch launch = demo_session(host);
    launch.job_control = true;
    DemoSession t(game, launch);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.press(Key::down, ship5_line - 1);
    t.type("N");
    t.type("abc");
    const ScreenImage shown = without_row(as_seen(image_of(t)), notes_row);

    GetParam().suspend(t);
    ASSERT_TRUE(t.wait_stopped(true)) << t.dump();
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_TRUE(t.echo());
    EXPECT_TRUE(t.canonical());
    EXPECT_FALSE(t.screen().alt_screen());
    EXPECT_TRUE(t.cursor().visible);
    EXPECT_FALSE(std::filesystem::exists(host / "game1/vexlor.dbf")) << "a suspension saved the book";

    t.signal(SIGCONT);
    ASSERT_TRUE(t.wait_stopped(false)) << t.dump();
    ASSERT_TRUE(t.settle()) << t.dump();
    ASSERT_TRUE(t.running());
    EXPECT_TRUE(t.screen().alt_screen());
    EXPECT_EQ(differences(shown, without_row(as_seen(image_of(t)), notes_row)), "") << t.dump();
    EXPECT_EQ(t.text(notes_col, notes_row, 5), "abcd ") << t.dump();
    EXPECT_EQ(t.cursor().col, notes_col + 4);
    t.type("\r");
    quit_with_escape(t);
    const std::string book = file_bytes(host / "game1/vexlor.dbf");
    ASSERT_EQ(book.size(), 50000u);
    EXPECT_EQ(book.substr((ship5_line - 1) * 100 + 40, 5), std::string("abcd\0", 5)) << "the note";
}

// "d" comes in the same burst as Ctrl-Z, or while the program is stopped.
const SuspendCase suspend_cases[] = {
    {"CtrlZ", [](Terminal& t) { t.send("\x1a" "d"); }},
    {"SigtstpFromOutside",
     [](Terminal& t) {
         t.signal(SIGTSTP);
         if (t.wait_stopped(true)) t.send("d");
     }},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, Suspension, testing::ValuesIn(suspend_cases),
                         vexlor::testing::case_name);

// A stop the program cannot see coming (SIGSTOP) hands nothing back; once continued, the
// program draws the whole screen again, since the shell may have drawn over it.
TEST(UnforeseenStop, RepaintsTheScreenOnContinue) {
    const DemoGame game;
    Launch launch = demo_session(game.host());
    launch.job_control = true;
    DemoSession t(game, launch);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.press(Key::down, ship5_line - 1);
    const ScreenImage shown = as_seen(image_of(t));

    t.signal(SIGSTOP);
    ASSERT_TRUE(t.wait_stopped(true)) << t.dump();
    t.write_from_outside(scribble);
    ASSERT_TRUE(t.settle()) << t.dump();
    ASSERT_NE(differences(shown, image_of(t)), "") << "the screen was not garbled";
    t.signal(SIGCONT);
    ASSERT_TRUE(t.wait_stopped(false)) << t.dump();
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(differences(shown, as_seen(image_of(t))), "") << t.dump();
    t.press(Key::down);
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(ship5_line + 1), bar_width), 0x13) << t.dump();
    quit_with_escape(t);
}

}  // namespace
}  // namespace e2e
