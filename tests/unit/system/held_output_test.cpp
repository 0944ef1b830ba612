// Holding the terminal's output back: what is written meanwhile comes back whole and
// standard output is itself again after; where the system refuses to hold it, the
// bytes go straight out and none are lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/faulty_calls.h"
#include "support/temp_dir.h"
#include "system/held_output.h"

namespace vexlor {
namespace {

using testing::FaultyCalls;
using testing::TempDir;
using testing::fail_with;

void put(const std::string& bytes) { ASSERT_EQ(::write(STDOUT_FILENO, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

// Standard output sent to a file for the test's lifetime, and put back after.
class OutputToFile {
public:
    explicit OutputToFile(const std::string& path) : path_(path) {
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDOUT_FILENO);
        ::close(file);
    }
    ~OutputToFile() {
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    std::string text() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
    int saved_ = -1;
};

struct HoldCase {
    const char* name;
    std::function<void(FaultyCalls&)> fault;
    bool release;             // taken with release(), or left to the end of the hold
    const char* handed_over;  // what release() gives
    const char* in_file;      // what reached standard output, the byte after the hold included
};

const HoldCase hold_cases[] = {
    {"HeldAndHandedOver", [](FaultyCalls&) {}, true, "set-up", "after"},
    {"HeldAndWrittenOutAtTheEnd", [](FaultyCalls&) {}, false, "", "set-upafter"},
    {"NoMemoryToHoldIn",
     [](FaultyCalls& f) { f.calls().memfd_create = [](const char*, unsigned) { return fail_with(ENOMEM); }; }, true, "",
     "set-upafter"},
    {"StandardOutputNotReplaced", [](FaultyCalls& f) { f.calls().dup2 = [](int, int) { return fail_with(EBADF); }; },
     true, "", "set-upafter"},
};

class HeldOutputCases : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldOutputCases, LosesNothingAndPutsStandardOutputBack) {
    const HoldCase& c = GetParam();
    TempDir dir;
    std::string handed_over;
    std::string in_file;
    {
        const OutputToFile output(dir.path() + "/out");
        {
            FaultyCalls faults;
            c.fault(faults);
            HeldOutput held;
            put("set-up");
            if (c.release) handed_over = held.release();
        }
        put("after");
        in_file = output.text();
    }
    EXPECT_EQ(handed_over, c.handed_over);
    EXPECT_EQ(in_file, c.in_file);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldOutputCases, ::testing::ValuesIn(hold_cases),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

// Far more than a pipe holds: a hold never makes a writer wait.
TEST(HeldOutput, HoldsMoreThanAPipeWould) {
    TempDir dir;
    const OutputToFile output(dir.path() + "/out");
    const std::string big(1 << 20, 'x');
    HeldOutput held;
    put(big);
    EXPECT_EQ(held.release().size(), big.size());
    EXPECT_EQ(output.text(), "");
}

}  // namespace
}  // namespace vexlor
