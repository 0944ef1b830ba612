// The bytes each action sends to the terminal, against its budget, on the full game's
// book (500 ships, a note on every one). For one terminal description the bytes are the
// same on every run, so they are a test; times are not, and stay in the terminal
// figures (bench/terminal_figures.cpp), which measure the same session.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <regex>

#include "harness/wire_cost.h"
#include "scenario.h"
#include "screen_check.h"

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

// How many write calls the program has made to the terminal so far, as strace logs them
// (with the file behind each descriptor: a write into the memory that holds curses' set-up
// back is not one to the terminal).
int terminal_writes(const std::filesystem::path& log) {
    std::ifstream in(log);
    static const std::regex write_call(R"(^\d+ +write\(1<(?!/memfd:))");
    int writes = 0;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, write_call)) ++writes;
    return writes;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct WriteCase {
    const char* name;
    const char* term;
    const char* lang;
};

class OneWritePerFrame : public testing::TestWithParam<WriteCase> {};

// The full game on terminal `kind`, the program's writes logged by strace into `log`
// with the file behind each one named (so that writes into a memory file are told apart).
Launch traced(const std::string& dir, const WriteCase& kind, const std::filesystem::path& log) {
    Launch launch = vexlor(dir, {"game1", "5"});
    launch.term = kind.term;
    launch.args.insert(launch.args.begin(), {"-f", "-qq", "-y", "-e", "trace=write", "-e", "signal=none", "-o", log.string(),
                                             launch.program});
    launch.program = VEXLOR_STRACE;
    launch.env = {std::string("LANG=") + kind.lang};
    return launch;
}

// Each action that changes the screen reaches the terminal in one write, however many
// rows, colours and cursor moves it holds, on every kind of terminal.
TEST_P(OneWritePerFrame, EachActionIsOneWrite) {
    TempDir dir;
    ASSERT_TRUE(write_full_game(dir.path()));
    const std::filesystem::path log = std::filesystem::path(dir.path()) / "writes.log";
    Launch launch = traced(dir.path(), GetParam(), log);
    Terminal t(launch);
    // The program runs under strace, which sleeps while it works: wait for the page itself.
    ASSERT_TRUE(t.wait_for("Ship Notes", milliseconds{20000})) << t.dump();
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(terminal_writes(log), 1) << "the first frame, with the terminal's set-up\n" << read_file(log);
    struct Action {
        const char* name;
        std::optional<Key> key;
        const char* text;
    };
    // Keys that every one of these terminal descriptions decodes (vt100 has no PgDn).
    const Action actions[] = {
        {"bar down", Key::down, ""},          {"detail window", Key::enter, ""}, {"its close", std::nullopt, " "},
        {"key list", std::nullopt, "?"},      {"its close", std::nullopt, " "},  {"prompt", std::nullopt, "g"},
        {"a digit typed", std::nullopt, "4"}, {"another", std::nullopt, "5"},    {"to ship 45: a page turn", Key::enter, ""},
    };
    for (const Action& action : actions) {
        const int before = terminal_writes(log);
        const std::size_t bytes = t.bytes_received();
        if (action.key) t.send_key(*action.key);
        t.send(action.text);
        ASSERT_TRUE(t.settle()) << action.name << "\n" << t.dump();
        ASSERT_GT(t.bytes_received(), bytes) << action.name << " sent nothing";
        EXPECT_EQ(terminal_writes(log) - before, 1) << action.name;
    }
    // A new size: curses' clear and every cell drawn again, together.
    const int before = terminal_writes(log);
    t.resize(100, 30);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(terminal_writes(log) - before, 1) << "the frame after a resize\n" << read_file(log);
}

const WriteCase write_cases[] = {
    {"Xterm256", "xterm-256color", "C.UTF-8"}, {"Xterm", "xterm", "C.UTF-8"},   {"Linux", "linux", "C.UTF-8"},
    {"Vt100", "vt100", "C.UTF-8"},              {"Screen", "screen", "C.UTF-8"}, {"Tmux", "tmux", "C.UTF-8"},
    {"XtermMono", "xterm-mono", "C.UTF-8"},    {"EightBit", "xterm", "C"},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, OneWritePerFrame, testing::ValuesIn(write_cases),
                         [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

class OneWriteForTheReturnFromAStop : public testing::TestWithParam<WriteCase> {};

// Ctrl-Z under a job-control shell, then SIGCONT (what fg sends): the terminal is handed
// to the shell in one write, and while stopped it is as the shell had it; on the return
// it is taken back (alternate screen, keypad, cursor, colours, the program's line modes)
// and the screen drawn again in one write, twice in a row, and a resize after it is
// still one write. strace -f follows the program through its stop: strace is the job's
// first process, so the stop and the continue reach it with the program's group.
TEST_P(OneWriteForTheReturnFromAStop, TheReturnIsOneWrite) {
    TempDir dir;
    ASSERT_TRUE(write_full_game(dir.path()));
    const std::filesystem::path log = std::filesystem::path(dir.path()) / "writes.log";
    Launch launch = traced(dir.path(), GetParam(), log);
    launch.job_control = true;
    Terminal t(launch);
    ASSERT_TRUE(t.wait_for("Ship Notes", milliseconds{20000})) << t.dump();
    t.send_key(Key::down);
    ASSERT_TRUE(t.settle()) << t.dump();
    const ScreenImage shown = image_of(t);
    const bool alternate = t.screen().alt_screen();
    for (int stop = 1; stop <= 2; ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop));
        const int running = terminal_writes(log);
        t.send("\x1a");
        ASSERT_TRUE(t.wait_stopped(true, milliseconds{10000})) << t.dump();
        ASSERT_TRUE(t.settle()) << t.dump();
        EXPECT_EQ(terminal_writes(log) - running, 1) << "the hand-over\n" << read_file(log);
        EXPECT_TRUE(t.modes_as_found()) << "the shell's line modes";
        EXPECT_FALSE(t.screen().alt_screen());
        EXPECT_TRUE(t.cursor().visible);
        // Where the page stays (no alternate screen), the shell's prompt goes below it.
        if (t.screen().contains("Ship Notes")) {
            EXPECT_EQ(t.cursor().row, t.screen().rows()) << t.dump();
        }
        const int before = terminal_writes(log);
        t.signal(SIGCONT);
        ASSERT_TRUE(t.wait_stopped(false)) << t.dump();
        ASSERT_TRUE(t.settle()) << t.dump();
        EXPECT_EQ(terminal_writes(log) - before, 1) << "the return\n" << read_file(log);
        EXPECT_FALSE(t.echo() || t.canonical()) << "the program's line modes";
        EXPECT_EQ(t.screen().alt_screen(), alternate);
        EXPECT_EQ(differences(shown, image_of(t)), "") << t.dump();
        // The keypad sends its keys as the terminal description has them again.
        t.send_key(Key::down);
        ASSERT_TRUE(t.settle()) << t.dump();
        EXPECT_NE(differences(shown, image_of(t)), "") << "Down did not move the bar\n" << t.dump();
        t.send_key(Key::up);
        ASSERT_TRUE(t.settle()) << t.dump();
        EXPECT_EQ(differences(shown, image_of(t)), "") << t.dump();
    }
    const int before = terminal_writes(log);
    t.resize(100, 30);
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_EQ(terminal_writes(log) - before, 1) << "the frame after a resize\n" << read_file(log);
    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit(milliseconds{20000});
    ASSERT_TRUE(exit) << t.dump();
    // Its end, not its status: under strace a sanitizer build's leak check cannot run and
    // ends the program with 1 (the status after a stop is the suspension tests' part).
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    EXPECT_TRUE(t.modes_as_found()) << "the shell's line modes at the end";
    EXPECT_FALSE(t.screen().alt_screen());
}

INSTANTIATE_TEST_SUITE_P(Vexlor, OneWriteForTheReturnFromAStop, testing::ValuesIn(write_cases),
                         [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
