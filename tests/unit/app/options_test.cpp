// --help and --version of the real binary: stream, status and text, from any directory
// and before any start-up check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/ship_entry.h"
#include "support/case_name.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using testing::run_program;
using testing::TempDir;

struct OptionCase {
    const char* name;
    std::vector<std::string> args;  // after the program name
};

// Run from an empty directory that holds no host file and no game: an option must not
// look for any of them.
testing::ProgramResult run_in_empty_directory(const std::vector<std::string>& args) {
    TempDir dir;
    std::vector<std::string> command = {VEXLOR_BINARY};
    command.insert(command.end(), args.begin(), args.end());
    return run_program(command, dir.path());
}

class VersionOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(VersionOption, PrintsTheProjectVersionOnStdout) {
    const auto result = run_in_empty_directory(GetParam().args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string("vexlor ") + VEXLOR_VERSION + "\n");
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Options, VersionOption,
                         ::testing::Values(OptionCase{"long", {"--version"}}, OptionCase{"short", {"-V"}},
                                           OptionCase{"before other arguments", {"--version", "game1", "5"}}),
                         testing::case_name);

class HelpOption : public ::testing::TestWithParam<OptionCase> {};

// A screenful, as less, htop and tig print: the usage, the options, the race codes and
// where the keys are; the keys themselves are the program's ? list and the man page.
TEST_P(HelpOption, PrintsTheUsageTheOptionsTheRacesAndWhereTheKeysAre) {
    const auto result = run_in_empty_directory(GetParam().args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const std::string& out = result.out;
    EXPECT_EQ(out.rfind("Usage: vexlor GAMEDIR RACE\n       vexlor --write GAMEDIR RACE\n", 0), 0u) << out;
    for (const char* text : {"hullspec.dat", "xyplan.dat", "planet.nm", "targetN.dat", "shipN.dat", "shipxyN.dat",
                             "vexlor.dbf", "80 x 24", "  --write  ", "  -h, --help  ", "  -V, --version  "})
        EXPECT_NE(out.find(text), std::string::npos) << "no " << text << " in:\n" << out;
    EXPECT_NE(out.find("  1     Federation\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  a, A  Rebel (race 10)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("  b, B  Colonies (race 11)\n"), std::string::npos) << out;
    for (const char* name : race_names) EXPECT_NE(out.find(name), std::string::npos) << name;
    EXPECT_NE(out.find("\nKeys: press ? in vexlor for the list of keys; man vexlor has every key.\n"), std::string::npos)
        << out;
    int lines = 0;
    for (std::size_t line = 0, next; line < out.size(); line = next + 1, ++lines) {
        next = out.find('\n', line);
        ASSERT_NE(next, std::string::npos) << "the text ends with a line end";
        EXPECT_LE(next - line, 80u) << "a line wider than a terminal: " << out.substr(line, next - line);
    }
    EXPECT_LE(lines, 25) << "more than a screenful:\n" << out;
}

INSTANTIATE_TEST_SUITE_P(Options, HelpOption,
                         ::testing::Values(OptionCase{"long", {"--help"}}, OptionCase{"short", {"-h"}},
                                           OptionCase{"before other arguments", {"-h", "game1", "5"}}),
                         testing::case_name);

}  // namespace
}  // namespace vexlor
