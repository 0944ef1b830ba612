// The printer port as the program has it: each job goes to an `lp` found on PATH. A
// stand-in `lp` records what it is given.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "book/book.h"
#include "reports/saveit.h"
#include "screen/headless_terminal.h"
#include "screen/print_spooler.h"
#include "screen/printer.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using testing::TempDir;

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

class PrintSpoolerTest : public ::testing::Test {
protected:
    // An `lp` in bin/ that writes where its output goes, its argument count and its
    // standard input into files of the scratch directory, and then talks on stdout and
    // stderr as a real one does. `body` replaces the reading of the job.
    void make_lp(const std::string& body = "cat > \"$dir/job\"") {
        mkdir(bin_.c_str(), 0755);
        const std::string script = "#!/bin/sh\n"
                                   "dir='" + scratch_.path() + "'\n"
                                   "out=$(readlink /proc/$$/fd/1) err=$(readlink /proc/$$/fd/2)\n"
                                   "echo \"$out\" > \"$dir/stdout\"; echo \"$err\" > \"$dir/stderr\"\n"
                                   "echo $# > \"$dir/args\"\n" +
                                   body + "\n"
                                   "echo 'request id is desk-1 (1 file(s))'\n"
                                   "echo 'lp: a warning' >&2\n";
        testing::write_bytes(bin_ + "/lp", {script.begin(), script.end()});
        chmod((bin_ + "/lp").c_str(), 0755);
    }

    TempDir scratch_;
    std::string bin_ = scratch_.file("bin");
    PathIs path_{scratch_.file("bin") + ":/usr/bin:/bin"};
};

TEST_F(PrintSpoolerTest, HandsTheJobToLpOnItsStandardInput) {
    make_lp();
    auto port = make_print_spooler();
    const int status = port->status();
    EXPECT_EQ(status & (printer_timeout | printer_io_error), 0);

    std::string job = "\n#1\tFederation \tA\n";
    for (int i = 0; i < 3000; ++i) job += static_cast<char>(i % 256);  // more than one chunk
    for (const char byte : job) port->send(static_cast<std::uint8_t>(byte));
    port->finish_job();  // returns once lp has taken the job

    EXPECT_EQ(file_text(scratch_.file("job")), job);
    EXPECT_EQ(file_text(scratch_.file("args")), "0\n");
    EXPECT_EQ(file_text(scratch_.file("stdout")), "/dev/null\n");
    EXPECT_EQ(file_text(scratch_.file("stderr")), "/dev/null\n");
}

TEST_F(PrintSpoolerTest, NoLpOnPathIsATimeOut) {
    PathIs no_lp(scratch_.path());
    auto port = make_print_spooler();
    EXPECT_NE(port->status() & printer_timeout, 0);
}

TEST_F(PrintSpoolerTest, AnLpThatStopsReadingDoesNotStopTheProgram) {
    make_lp("exit 3");
    auto port = make_print_spooler();
    for (int i = 0; i < 300000; ++i) port->send('z');  // far more than a pipe holds
    port->finish_job();
    EXPECT_EQ(file_text(scratch_.file("args")), "0\n");
}

TEST_F(PrintSpoolerTest, APrintRunIsOneJob) {
    make_lp("cat >> \"$dir/job\"; echo run >> \"$dir/runs\"");
    use_headless_terminal();
    TempDir start;
    testing::DirsFor dirs(start.path(), start.path());
    testing::write_star_map(start.path());
    Book book(no_files);
    testing::fill_sample_book(book);
    set_printer_port(nullptr);

    PrintData(book);

    EXPECT_EQ(file_text(scratch_.file("runs")), "run\n");
    EXPECT_EQ(file_text(scratch_.file("job")),
              testing::sample_list);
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
