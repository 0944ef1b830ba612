// The printer port as the program has it: each job goes to an `lp` found on PATH, and
// what `lp` says and how it ends becomes the outcome of the job. Stand-in `lp` programs
// record what they are given.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "book/book.h"
#include "reports/saveit.h"
#include "screen/headless_terminal.h"
#include "system/print_spooler.h"
#include "system/printer.h"
#include "system/stop_signals.h"
#include "support/case_name.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;
using Kind = PrintOutcome::Kind;
using testing::PrintTo;

std::string file_text(const std::string& path) {
    const auto bytes = testing::read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

// Sets PATH for the length of a test.
class PathIs {
public:
    explicit PathIs(const std::string& path) {
        if (const char* old = std::getenv("PATH")) saved_ = old;
        setenv("PATH", path.c_str(), 1);
    }
    ~PathIs() { setenv("PATH", saved_.c_str(), 1); }
    PathIs(const PathIs&) = delete;
    PathIs& operator=(const PathIs&) = delete;

private:
    std::string saved_;
};

// Whether process `pid` is gone altogether: ended and reaped (a zombie still shows).
bool gone(pid_t pid) { return access(("/proc/" + std::to_string(pid)).c_str(), F_OK) != 0; }

class PrintSpoolerTest : public ::testing::Test {
protected:
    // An `lp` in bin/ that notes its arguments (one a line) and its process id in files
    // of the scratch directory, then runs `body` with $dir set to that directory.
    void make_lp(const std::string& body) {
        mkdir(bin_.c_str(), 0755);
        const std::string script = "#!/bin/sh\n"
                                   "dir='" + scratch_.path() + "'\n"
                                   "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
                                   "echo $$ > \"$dir/pid\"\n" +
                                   body + "\n";
        testing::write_bytes(bin_ + "/lp", {script.begin(), script.end()});
        chmod((bin_ + "/lp").c_str(), 0755);
    }

    pid_t lp_pid() const { return static_cast<pid_t>(std::atoi(file_text(scratch_.file("pid")).c_str())); }

    TempDir scratch_;
    std::string bin_ = scratch_.file("bin");
    PathIs path_{scratch_.file("bin") + ":/usr/bin:/bin"};
};

TEST_F(PrintSpoolerTest, HandsTheWholeJobToLpWithItsTitle) {
    make_lp("cat > \"$dir/job\"\n"
            "echo 'request id is desk-12 (1 file(s))'\n"
            "echo 'lp: printer is slow today' >&2");
    auto port = make_print_spooler();
    EXPECT_EQ(port->status() & (printer_timeout | printer_io_error), 0);

    std::string job = "\n#1\tFederation \tA\n";
    for (int i = 0; i < 300000; ++i) job += static_cast<char>('a' + i % 26);  // far more than a pipe holds
    for (const char byte : job) port->send(static_cast<std::uint8_t>(byte));
    const PrintOutcome outcome = port->finish_job();

    EXPECT_EQ(outcome.kind, Kind::printed);
    EXPECT_EQ(outcome.detail, "desk");
    EXPECT_TRUE(file_text(scratch_.file("job")) == job);
    EXPECT_EQ(file_text(scratch_.file("args")), "-t\nVexlor ship list\n");
}

struct LpCase {
    const char* name;
    const char* body;
    Kind kind;
    const char* detail;
};

const LpCase lp_cases[] = {
    {"Accepts", "cat >/dev/null; echo 'request id is PDF-3 (1 file(s))'", Kind::printed, "PDF"},
    {"DashesInTheName", "echo 'request id is back-office-1 (1 file(s))'", Kind::printed, "back-office"},
    {"SaysNothing", "cat >/dev/null", Kind::printed, "default printer"},
    {"NeverReadsItsInput", "exit 0", Kind::printed, "default printer"},
    {"NoDefaultDestination",
     "echo 'lp: Error - No default destination.' >&2; echo 'second line' >&2; exit 1", Kind::failed,
     "lp: Error - No default destination."},
    {"ErrorAfterBlankLines", "printf '\\n  \\n\\tlp: The printer or class does not exist.\\r\\n' >&2; exit 1",
     Kind::failed, "\tlp: The printer or class does not exist."},
    {"ErrorOnStandardOutput", "echo 'lp: unable to print'; exit 2", Kind::failed, "lp: unable to print"},
    {"FailsSilently", "exit 3", Kind::failed, "lp ended with status 3"},
    {"Killed", "kill -9 $$", Kind::failed, "lp ended by signal 9"},
};

class LpEnds : public PrintSpoolerTest, public ::testing::WithParamInterface<LpCase> {};

TEST_P(LpEnds, AndTheOutcomeSaysHow) {
    make_lp(GetParam().body);
    auto port = make_print_spooler();
    for (const char byte : std::string("\n#1\tFederation \tA\n")) port->send(static_cast<std::uint8_t>(byte));
    const PrintOutcome outcome = port->finish_job();
    EXPECT_EQ(outcome.kind, GetParam().kind);
    EXPECT_EQ(outcome.detail, GetParam().detail);
    EXPECT_TRUE(gone(lp_pid())) << "lp was reaped";
}

INSTANTIATE_TEST_SUITE_P(Spooler, LpEnds, ::testing::ValuesIn(lp_cases), testing::case_name);

TEST_F(PrintSpoolerTest, NoLpOnPathIsATimeOut) {
    PathIs no_lp(scratch_.path());
    auto port = make_print_spooler();
    EXPECT_NE(port->status() & printer_timeout, 0);
    EXPECT_EQ(port->trouble(), "lp not found");
}

// An `lp` still at work after the wait is left to finish, with the whole job, and is
// reaped once it ends.
TEST_F(PrintSpoolerTest, AnLpStillRunningIsLeftToFinishAndReaped) {
    make_lp("while [ ! -e \"$dir/go\" ]; do sleep 0.05; done\n"
            "cat > \"$dir/job\"");
    auto port = make_print_spooler(200ms);
    for (const char byte : std::string("the whole job\n")) port->send(static_cast<std::uint8_t>(byte));
    const PrintOutcome outcome = port->finish_job();
    EXPECT_EQ(outcome.kind, Kind::handed_over);
    const pid_t pid = lp_pid();
    EXPECT_FALSE(gone(pid)) << "still running";

    std::ofstream(scratch_.file("go")) << "";
    for (int i = 0; i < 200 && !gone(pid); ++i) std::this_thread::sleep_for(25ms);
    EXPECT_TRUE(gone(pid)) << "reaped once it ended";
    EXPECT_EQ(file_text(scratch_.file("job")), "the whole job\n");
}

// A termination signal ends the wait at once: the program must go on to save the book.
// In a child process, so that the request it leaves behind ends with it.
TEST_F(PrintSpoolerTest, ATerminationSignalEndsTheWait) {
    make_lp("exec sleep 600");
    EXPECT_EXIT(
        {
            catch_stop_signals();
            auto port = make_print_spooler(std::chrono::hours(1));
            port->send('x');
            std::thread stop([] {
                std::this_thread::sleep_for(100ms);
                kill(getpid(), SIGTERM);
            });
            const PrintOutcome outcome = port->finish_job();
            stop.join();
            kill(lp_pid(), SIGKILL);
            std::_Exit(outcome.kind == Kind::handed_over && stop_requested() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PrintSpoolerTest, APrintRunIsOneJob) {
    make_lp("cat >> \"$dir/job\"; echo run >> \"$dir/runs\"");
    HeadlessTerminal& keys = use_headless_terminal();
    keys.plain(' ');  // closes the notice
    TempDir start;
    testing::DirsFor dirs(start.path(), start.path());
    testing::write_star_map(start.path());
    Book book(no_files);
    testing::fill_sample_book(book);
    set_printer_port(nullptr);

    PrintData(book);

    EXPECT_EQ(file_text(scratch_.file("runs")), "run\n");
    EXPECT_EQ(file_text(scratch_.file("job")), testing::sample_list);
    EXPECT_EQ(keys.keys_left(), 0u);
}

TEST(BiosprintTest, OnlyTheFirstPortIsThere) {
    testing::CapturedPrinter printer;
    EXPECT_EQ(biosprint(print_byte, 'a', 1), printer_timeout);
    EXPECT_EQ(biosprint(printer_status, 0, 3), printer_timeout);
    EXPECT_EQ(printer.log().bytes, "");
    biosprint(print_byte, 'a', 0);
    biosprint(print_byte, 0xE9, 0);
    EXPECT_EQ(printer.log().bytes, "a\xE9");
    printer.log().status_byte = 0x18;
    EXPECT_EQ(biosprint(printer_status, 0, 0), 0x18);
}

}  // namespace
}  // namespace vexlor
