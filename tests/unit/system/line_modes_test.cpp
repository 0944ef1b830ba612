// Setting the terminal's line modes from a saved copy: a change that a signal interrupts
// is made all the same, and one the system refuses is reported, the modes left alone.

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/faulty_calls.h"
#include "system/line_modes.h"

namespace vexlor {
namespace {

using testing::FaultyCalls;
using testing::fail_with;

// How often the program asked for the change, and how many of its first asks fail.
int asked = 0;
int failures = 0;
int failure_error = 0;

int failing_tcsetattr(int fd, int when, const termios* modes) {
    if (++asked <= failures) return fail_with(failure_error);
    return ::tcsetattr(fd, when, modes);
}

struct ModesCase {
    const char* name;
    int failures;
    int error;
    bool set;   // what set_line_modes reports, and whether the terminal has the modes after
    int asked;  // how many times the system was asked
};

const ModesCase modes_cases[] = {
    {"SetAtOnce", 0, 0, true, 1},
    {"InterruptedTwiceAndTakenUpAgain", 2, EINTR, true, 3},
    {"RefusedByAGoneTerminal", 1000, EIO, false, 1},
};

class LineModes : public ::testing::TestWithParam<ModesCase> {};

TEST_P(LineModes, SetThroughInterruptionsOrReportedRefused) {
    const ModesCase& c = GetParam();
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios found{};
    ASSERT_EQ(tcgetattr(slave, &found), 0);
    ASSERT_TRUE(found.c_lflag & ECHO);
    termios wanted = found;
    wanted.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);
    {
        FaultyCalls faults;
        asked = 0;
        failures = c.failures;
        failure_error = c.error;
        faults.calls().tcsetattr = failing_tcsetattr;
        EXPECT_EQ(set_line_modes(slave, wanted), c.set);
    }
    EXPECT_EQ(asked, c.asked);
    termios now{};
    ASSERT_EQ(tcgetattr(slave, &now), 0);
    EXPECT_EQ((now.c_lflag & ECHO) == 0, c.set);
    EXPECT_EQ((now.c_lflag & ICANON) == 0, c.set);
    close(slave);
    close(master);
}

INSTANTIATE_TEST_SUITE_P(Changes, LineModes, ::testing::ValuesIn(modes_cases),
                         [](const ::testing::TestParamInfo<ModesCase>& info) { return std::string(info.param.name); });

// A terminal's reads made to time out: no first byte is awaited for longer than asked,
// and the rest of its modes stay as they were. A descriptor that is no terminal is left
// alone and reported.
TEST(TimedOutReads, SetOnATerminalAndRefusedElsewhere) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    EXPECT_TRUE(time_out_reads(slave, 2));
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(after.c_cc[VMIN], 0);
    EXPECT_EQ(after.c_cc[VTIME], 2);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    close(slave);
    close(master);

    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    EXPECT_FALSE(time_out_reads(pipe_ends[0], 2));
    close(pipe_ends[0]);
    close(pipe_ends[1]);
}

// The modes the program sets on its input are put back through its output at the end:
// only one terminal on both counts as the same.
TEST(SameTerminal, OnlyOneTerminalOnBothCounts) {
    int master = -1, slave = -1, other_master = -1, other_slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(openpty(&other_master, &other_slave, nullptr, nullptr, nullptr), 0);
    const int again = dup(slave);
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    EXPECT_TRUE(same_terminal(slave, again));
    EXPECT_FALSE(same_terminal(slave, other_slave));
    EXPECT_FALSE(same_terminal(slave, pipe_ends[1]));
    EXPECT_FALSE(same_terminal(pipe_ends[0], pipe_ends[0])) << "a pipe is no terminal";
    for (int fd : {master, slave, other_master, other_slave, again, pipe_ends[0], pipe_ends[1]}) close(fd);
}

}  // namespace
}  // namespace vexlor
