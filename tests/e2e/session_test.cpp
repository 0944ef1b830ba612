// A whole session of the real program on a terminal: how it ends (Escape, a signal, the
// terminal closing), what it leaves behind, and how it copes with the terminal itself.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "scenario.h"
#include "support/case_name.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

// Runs the program in a Terminal over a temporary game, brings it to an end and then checks its
// exit, the book file and the terminal's modes. The ways to end a normal session come from a table
// that feeds one parameterised test; single tests cover Ctrl-C, a resize from too small a size and
// an unusable terminal type. The book is read only after wait_exit, because the program may still
// be writing it until then.
constexpr std::size_t book_bytes = 50000;

// A starting directory with an empty hull catalogue and a game directory "game" with
// race 5's turn files, all empty: the smallest game the program starts on.
std::filesystem::path write_empty_game(const TempDir& dir) {
    const std::filesystem::path host = dir.path();
    write_file(host / "hullspec.dat");
    // Nothing here creates the directory "game", so this relies on write_file making missing
    // parents. The 5 in the names must match the race given on the command line.
    for (const char* name : {"target5.dat", "ship5.dat", "shipxy5.dat"}) write_file(host / "game" / name);
    return host;
}

struct EndCase {
    const char* name;
    std::function<void(Terminal&)> end;
    bool terminal_left;  // the terminal is still there to look at
};

const EndCase end_cases[] = {
    {"Escape", [](Terminal& t) { t.send_key(Key::escape); }, true},
    {"Sigterm", [](Terminal& t) { t.signal(SIGTERM); }, true},
    {"Sigint", [](Terminal& t) { t.signal(SIGINT); }, true},
    {"Sigquit", [](Terminal& t) { t.signal(SIGQUIT); }, true},
    {"HangUp", [](Terminal& t) { t.hang_up(); }, false},
};

class SessionEnd : public testing::TestWithParam<EndCase> {};

TEST_P(SessionEnd, WritesTheBookAndRestoresTheTerminal) {
    TempDir dir;
    const std::filesystem::path host = write_empty_game(dir);
    Terminal t(vexlor(host, {"game", "5"}));
    // A signal sent before the program has its handlers in place would kill it by default action,
    // so the start has to be over first.
    ASSERT_TRUE(t.settle()) << t.dump();
    ASSERT_TRUE(t.running()) << t.output();
    // These three show that the program did change the terminal; without them the checks after the
    // exit would pass even if nothing had been restored.
    EXPECT_TRUE(t.screen().alt_screen());
    EXPECT_FALSE(t.cursor().visible);
    EXPECT_FALSE(t.echo());

    GetParam().end(t);
    const std::optional<Exit> exit = t.wait_exit();

    ASSERT_TRUE(exit) << "the program did not end\n" << t.dump();
    // Zero means that the program exited by itself. Had SIGTERM, SIGINT or SIGQUIT taken its
    // default action, that signal's number would stand here.
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    // The empty game has no book to begin with, so a file of full size was written by this
    // session.
    EXPECT_EQ(file_bytes(host / "game/vexlor.dbf").size(), book_bytes);
    if (!GetParam().terminal_left) return;
    EXPECT_TRUE(t.echo());
    EXPECT_TRUE(t.canonical());
    EXPECT_TRUE(t.cursor().visible);
    EXPECT_FALSE(t.screen().alt_screen());
}

INSTANTIATE_TEST_SUITE_P(Vexlor, SessionEnd, testing::ValuesIn(end_cases),
                         vexlor::testing::case_name);

TEST(Session, IgnoresCtrlC) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    // The byte that Ctrl-C sends. A terminal with signal keys enabled would turn it into SIGINT,
    // which ends the program in the Sigint case above.
    t.type("\x03");
    ASSERT_TRUE(t.running()) << t.dump();

    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").size(), book_bytes);
}

TEST(Session, AsksForALargerTerminalAndGoesOnOnceResized) {
    TempDir dir;
    const std::filesystem::path host = write_empty_game(dir);
    Launch launch = vexlor(host, {"game", "5"});
    // Too small both ways: 70 columns of the 80 needed and 20 rows of the 24.
    launch.cols = 70;
    launch.rows = 20;
    Terminal t(launch);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_TRUE(t.screen().contains("80 x 24")) << t.dump();

    t.resize(80, 25);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_FALSE(t.screen().contains("80 x 24")) << t.dump();

    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    EXPECT_EQ(file_bytes(host / "game/vexlor.dbf").size(), book_bytes);
}

TEST(Session, RefusesATerminalItCannotDriveAndLeavesTheBookAlone) {
    TempDir dir;
    const std::filesystem::path host = write_empty_game(dir);
    // The old book already has the full size, so only a comparison of its contents can reveal a
    // rewrite.
    const std::string book(book_bytes, '\x11');
    write_file(host / "game/vexlor.dbf", book);
    Launch launch = vexlor(host, {"game", "5"});
    launch.term = "no-such-terminal";
    Terminal t(launch);
    const std::optional<Exit> exit = t.wait_exit();

    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 1) << describe(exit);
    EXPECT_NE(t.output(), "") << "a message on standard error";
    EXPECT_TRUE(t.echo());
    EXPECT_TRUE(t.canonical());
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of 50000 bytes.
    EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == book) << "the book file changed";
}

}  // namespace
}  // namespace e2e
