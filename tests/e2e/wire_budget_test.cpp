// The bytes each action sends to the terminal, against its budget, on the full game's
// book (500 ships, a note on every one). For one terminal description the bytes are the
// same on every run, so they are a test; times are not, and stay in the terminal
// figures (bench/terminal_figures.cpp), which measure the same session.

#include <gtest/gtest.h>

#include "harness/wire_cost.h"
#include "scenario.h"

namespace e2e {
namespace {

// The full game (vexlor-mkgame --full): the host game's files in `host`, the turn files
// and the book in `host`/game1.
bool write_full_game(const std::filesystem::path& host) {
    Terminal tool(Launch{.program = VEXLOR_MKGAME, .args = {"--full", host.string(), (host / "game1").string()}});
    const std::optional<Exit> exit = tool.wait_exit();
    return exit && exit->signal == 0 && exit->code == 0;
}

TEST(WireBudgets, NoActionSendsMoreThanItsBudgetOrRepaintsTheScreen) {
    TempDir dir;
    ASSERT_TRUE(write_full_game(dir.path()));
    // What curses sends depends on the terminal description and the locale: both pinned.
    Launch launch = vexlor(dir.path(), {"game1", "5"});
    launch.term = "xterm-256color";
    launch.env = {"LANG=C.UTF-8"};
    CostedSession session(launch);

    const Cost first = session.start();
    ASSERT_TRUE(first.settled) << session.terminal().dump();
    ASSERT_TRUE(session.terminal().screen().contains("Note for ship")) << "not the noted book\n"
                                                                        << session.terminal().dump();
    EXPECT_LE(first.sent.size(), static_cast<std::size_t>(first_frame_budget)) << "first frame";
    for (const Step& step : measured_steps()) {
        const Cost cost = session.step(step);
        ASSERT_TRUE(cost.settled) << step.name << "\n" << session.terminal().dump();
        EXPECT_TRUE(cost.within_budget()) << step.name << ": " << cost.sent.size() << " bytes, budget " << cost.budget;
        EXPECT_FALSE(cost.repaint) << step.name << " erases the whole screen";
    }
    EXPECT_TRUE(session.quit());
}

// Opening the map sends about a whole frame of it: the bytes of Ctrl-L's repaint of the
// open map, which clears the terminal and draws every cell. Opening writes over the
// page cell by cell instead of clearing the terminal first (no flash), which may cost a
// tenth more.
TEST(WireBudgets, OpeningTheMapSendsAboutAWholeFrameOfIt) {
    TempDir dir;
    ASSERT_TRUE(write_full_game(dir.path()));
    Launch launch = vexlor(dir.path(), {"game1", "5"});
    launch.env = {"LANG=C.UTF-8"};
    CostedSession session(launch);
    ASSERT_TRUE(session.start().settled) << session.terminal().dump();
    const Cost open = session.step({.name = "map open", .text = "M"});
    const Cost whole = session.step({.name = "map repaint", .text = "\x0c"});
    ASSERT_TRUE(open.settled && whole.settled) << session.terminal().dump();
    EXPECT_TRUE(whole.repaint);
    EXPECT_EQ(whole.change.cells, 0) << "the repaint shows the same map";
    EXPECT_LE(open.sent.size(), whole.sent.size() + whole.sent.size() / 10);
    EXPECT_LE(static_cast<long>(whole.sent.size()), map_frame_budget);
    session.step({.name = "map close", .key = Key::escape});
    EXPECT_TRUE(session.quit());
}

}  // namespace
}  // namespace e2e
