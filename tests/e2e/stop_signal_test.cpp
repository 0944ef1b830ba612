// A termination signal or a closed terminal ends the real program as Escape would,
// whatever it is waiting on: a pop-up, a notice, a note being typed, a print job that
// never ends, a terminal that nobody reads. The book is saved within a moment, with the
// note being typed as if Enter had been pressed.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sstream>
#include <thread>

#include "scenario.h"
#include "support/case_name.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using vexlor::testing::PrintTo;

constexpr std::size_t note_offset = 40;  // where the note of ship 1 starts in the book file
// Far less than the program's wait for lp (four seconds): a save within this bound did
// not wait for the print job.
constexpr milliseconds save_bound{2000};

// Whether the book file holds `note` as the note of ship 1, waiting at most `bound`
// and reading nothing from the terminal meanwhile.
bool note_saved(const fs::path& book, const std::string& note, milliseconds bound) {
    const auto give_up = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const std::string saved = file_bytes(book);
        if (saved.size() > note_offset + note.size() && saved.compare(note_offset, note.size() + 1, note + '\0') == 0)
            return true;
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

// Whether process `pid` has ended (and waits to be reaped), waiting at most `bound` and
// reading nothing from the terminal meanwhile.
bool ended(pid_t pid, milliseconds bound) {
    const auto give_up = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const std::string stat = file_bytes("/proc/" + std::to_string(pid) + "/stat");
        const std::size_t name_end = stat.rfind(')');
        if (name_end == std::string::npos || stat.compare(name_end, 3, ") Z") == 0) return true;
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
}

// Whether process `pid` is blocked writing to its standard output.
bool blocked_writing_output(pid_t pid) {
    std::istringstream call(file_bytes("/proc/" + std::to_string(pid) + "/syscall"));
    long number = -1;
    std::string fd;
    call >> number >> fd;
    return number == SYS_write && fd == "0x1";
}

// What the program waits on when the end comes, and the note of ship 1 the book must
// then hold (ship 1's note is "old note" before).
struct Wait {
    const char* name;
    std::function<void(Terminal&, const fs::path& host)> start;
    const char* note;
};

// An `lp` that notes its process id in host/lp.pid and never ends.
std::string write_endless_lp(const fs::path& host) {
    const fs::path lp = host / "bin" / "lp";
    write_file(lp, "#!/bin/sh\necho $$ > '" + (host / "lp.pid").string() + "'\nexec sleep 600\n");
    chmod(lp.c_str(), 0755);
    return "PATH=" + (host / "bin").string() + ":/usr/bin:/bin";
}

void wait_for_file(const fs::path& file) {
    for (int i = 0; i < 250 && file_bytes(file).empty(); ++i) std::this_thread::sleep_for(milliseconds(20));
}

const Wait waits[] = {
    {"HelpPopUp", [](Terminal& t, auto&) { t.press(Key::f1); }, "old note"},
    {"Notice",
     [](Terminal& t, auto&) {
         t.type("w");
         t.wait_for("vexlor.txt, vexlor.svg");
     },
     "old note"},
    {"NoteBeingTyped",
     [](Terminal& t, auto&) {
         t.type("n");
         t.type("half typ");
     },
     "half typ"},
    {"EmptyNoteField", [](Terminal& t, auto&) { t.type("n"); }, "old note"},
    {"PrintJobThatNeverEnds",
     [](Terminal& t, const fs::path& host) {
         t.send("p");
         wait_for_file(host / "lp.pid");
     },
     "old note"},
    // Page after page sent without reading a byte, until the program is stuck writing.
    {"TerminalNotRead",
     [](Terminal& t, auto&) {
         std::string keys;
         for (int i = 0; i < 300; ++i) keys += "\x1b[6~\x1b[5~";
         t.send(keys);
         for (int i = 0; i < 250 && !blocked_writing_output(t.pid()); ++i) std::this_thread::sleep_for(milliseconds(20));
     },
     "old note"},
};

struct End {
    const char* name;
    std::function<void(Terminal&)> end;
    bool terminal_left;  // the terminal is still there afterwards
};

const End ends[] = {
    {"Sigterm", [](Terminal& t) { t.signal(SIGTERM); }, true},
    {"Sighup", [](Terminal& t) { t.signal(SIGHUP); }, true},
    {"TerminalClosed", [](Terminal& t) { t.hang_up(); }, false},
};

class StopWhileWaiting : public ::testing::TestWithParam<std::tuple<Wait, End>> {};

TEST_P(StopWhileWaiting, SavesTheBookAtOnceAndEndsAsEscapeWould) {
    const auto& [wait, end] = GetParam();
    const DemoGame game;
    const fs::path host = game.host();
    const std::string path = write_endless_lp(host);
    DemoSession t(game, demo_with(host, path));
    ASSERT_TRUE(t.opened()) << t.dump();
    t.type("n");
    t.type("old note\r");
    wait.start(t, host);
    if (std::string(wait.name) == "TerminalNotRead") {
        ASSERT_TRUE(blocked_writing_output(t.pid()));
    }
    if (std::string(wait.name) == "PrintJobThatNeverEnds") {
        ASSERT_NE(file_bytes(host / "lp.pid"), "");
    }
    ASSERT_TRUE(t.running());

    end.end(t);
    EXPECT_TRUE(note_saved(host / "game1/vexlor.dbf", wait.note, save_bound)) << "the book was not saved in time";
    EXPECT_TRUE(ended(t.pid(), save_bound)) << "the program did not end by itself";
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << "the program did not end\n" << t.dump();
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    EXPECT_EQ(exit->code, 0) << describe(exit);
    if (end.terminal_left) {
        EXPECT_TRUE(t.echo());
        EXPECT_TRUE(t.canonical());
    }
    if (const pid_t lp = std::atoi(file_bytes(host / "lp.pid").c_str()); lp > 0) kill(lp, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Vexlor, StopWhileWaiting, ::testing::Combine(::testing::ValuesIn(waits), ::testing::ValuesIn(ends)),
                         [](const ::testing::TestParamInfo<std::tuple<Wait, End>>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace e2e
