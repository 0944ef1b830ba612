// The start-up checks of the real binary: every message, its bytes and the exit status,
// for the paths that end before the screen is used.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using testing::file_exists;
using testing::run_program;
using testing::TempDir;
using testing::write_bytes;

// Compared byte for byte with standard output, so the spacing matters, down to the space before
// the last newline. It is the whole output for a wrong number of arguments after a directory that
// exists.
const std::string usage =
    "Usage   -->  Vexlor gamedir your_race\n"
    "Example -->  Vexlor game1 5 \n";
const std::string no_directory = "error no such directory\n" + usage;
const std::string bad_race = "Error use correct player (1-b)\n" + usage;

// A starting directory "host" holding a game directory "game"; which files exist is
// up to each case.
struct StartupCase {
    // Free text with spaces and colons, while GoogleTest accepts only letters, digits and
    // underscores in the name of a parameterised case. The name therefore goes through
    // testing::case_name, and no two cases may end up with the same one.
    const char* name;
    std::vector<std::string> args;     // after the program name
    // Names not listed here are absent from game/, which is how a case makes one particular check
    // fail.
    std::vector<std::string> game_files;  // files to create in game/
    // Whether hullspec.dat exists. It lies in the starting directory, beside game/ and not inside
    // it.
    bool hullspec;
    std::string expected_out;
};

// The parameterised cases run as Failures/StartupTest, so the plain tests below can share the
// suite name StartupTest.
class StartupTest : public ::testing::TestWithParam<StartupCase> {};

TEST_P(StartupTest, PrintsItsMessageAndEndsWithStatus1) {
    const StartupCase& c = GetParam();
    TempDir host;
    const std::string game = host.file("game");
    ASSERT_EQ(system(("mkdir -p '" + game + "'").c_str()), 0);
    // Two zero bytes are enough here, because these cases turn on which files exist and not on
    // what they hold.
    for (const std::string& name : c.game_files) write_bytes(game + "/" + name, {0, 0});
    if (c.hullspec) write_bytes(host.file("hullspec.dat"), std::vector<std::uint8_t>(60 * 105, 0));

    // The program runs with host as its current directory, so a plain "game" among the arguments
    // names the directory made above.
    std::vector<std::string> args = {VEXLOR_BINARY};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = run_program(args, host.path());

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.expected_out);
    // This holds even for cases where all three turn files are present and the run ends on a later
    // or earlier check.
    EXPECT_FALSE(file_exists(game + "/vexlor.dbf")) << "the database file is never written on a failure";
}

const std::vector<std::string> race5 = {"target5.dat", "ship5.dat", "shipxy5.dat"};

// The cases also pin the order of the checks: directory, number of arguments, race, then the
// files. {"nowhere"} has both a bad directory and a bad count, and the directory is reported. "5x"
// with no game files passes as race 5 and stops at target5.dat, while "10" is read as race 1 and
// stops at target1.dat. With only target5.dat there and no hullspec.dat, the missing ship5.dat is
// told first.
INSTANTIATE_TEST_SUITE_P(
    Failures, StartupTest,
    ::testing::Values(
        StartupCase{"no arguments", {}, {}, true, no_directory},
        StartupCase{"directory missing", {"nowhere", "5"}, race5, true, no_directory},
        StartupCase{"directory missing, wrong count", {"nowhere"}, {}, true, no_directory},
        StartupCase{"one argument", {"game"}, race5, true, usage},
        StartupCase{"three arguments", {"game", "5", "x"}, race5, true, usage},
        StartupCase{"race d refused", {"game", "d"}, race5, true, bad_race},
        StartupCase{"race 0 refused", {"game", "0"}, race5, true, bad_race},
        StartupCase{"empty race refused", {"game", ""}, race5, true, bad_race},
        StartupCase{"target missing", {"game", "5"}, {"ship5.dat", "shipxy5.dat"}, true, "Cannot find target5.dat \n"},
        StartupCase{"only the first character counts: 5x", {"game", "5x"}, {}, true, "Cannot find target5.dat \n"},
        StartupCase{"only the first character counts: 10", {"game", "10"}, {}, true, "Cannot find target1.dat \n"},
        StartupCase{"a is race 10", {"game", "a"}, {}, true, "Cannot find target10.dat \n"},
        StartupCase{"A is race 10", {"game", "A"}, {}, true, "Cannot find target10.dat \n"},
        StartupCase{"b is race 11", {"game", "b"}, {}, true, "Cannot find target11.dat \n"},
        StartupCase{"B is race 11", {"game", "B"}, {}, true, "Cannot find target11.dat \n"},
        StartupCase{"ship file missing", {"game", "5"}, {"target5.dat", "shipxy5.dat"}, true, "Cannot find ship5.dat \n"},
        StartupCase{"position file missing", {"game", "5"}, {"target5.dat", "ship5.dat"}, true,
                    "Cannot find shipxy5.dat \n"},
        StartupCase{"turn file missing is told before hullspec", {"game", "5"}, {"target5.dat"}, false,
                    "Cannot find ship5.dat \n"},
        StartupCase{"hullspec missing", {"game", "5"}, race5, false, "Cannot find hullspec.dat \n"},
        StartupCase{"an unknown option is a game directory", {"--helpme"}, {}, true, no_directory},
        StartupCase{"a lower-case v is no option", {"-v"}, {}, true, no_directory},
        StartupCase{"an option after the game directory is a race", {"game", "--help"}, race5, true, bad_race},
        StartupCase{"an option as the third argument", {"game", "5", "-h"}, race5, true, usage}),
    testing::case_name);

TEST(StartupTest, AGameDirectoryThatIsAFileIsNoDirectory) {
    TempDir host;
    // The name exists but is a regular file, so a check for mere existence would let it through.
    write_bytes(host.file("game"), {1});
    const auto result = run_program({VEXLOR_BINARY, "game", "5"}, host.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, no_directory);
}

// Started in a directory that has been removed: there is no full path to build on, and
// nothing may end up written under the root directory instead.
TEST(StartupTest, ARemovedStartingDirectoryIsNoDirectory) {
    TempDir host;
    // The shell enters the directory, removes it by way of its parent, and then exec puts the
    // program in the shell's place, so the program inherits the removed directory and the status
    // read below is its own. The binary's path has to be absolute, since a relative one could not
    // be resolved from there.
    const std::string script = "mkdir gone && cd gone && rmdir ../gone && exec '" + std::string(VEXLOR_BINARY) + "' . 5";
    const auto result = run_program({"/bin/sh", "-c", script}, host.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, no_directory);
}

// A named pipe in a turn file's place is no file to read: the program must not wait on it.
TEST(StartupTest, ANamedPipeInPlaceOfATurnFileIsNotFound) {
    // With the pipe at ship5.dat, target5.dat is an ordinary file and has to pass first, so the
    // two rounds reach different checks.
    for (const char* pipe_name : {"target5.dat", "ship5.dat"}) {
        TempDir host;
        const std::string game = host.file("game");
        ASSERT_EQ(system(("mkdir -p '" + game + "'").c_str()), 0);
        // The pipe's own name is left free, because mkfifo fails on a name that exists. The
        // comparison is of text, as name is a std::string.
        for (const std::string& name : race5)
            if (name != pipe_name) write_bytes(game + "/" + name, {0, 0});
        ASSERT_EQ(mkfifo((game + "/" + pipe_name).c_str(), 0644), 0);
        // Nothing opens the pipe for writing, so an ordinary blocking open for reading would never
        // return.
        const auto result = run_program({VEXLOR_BINARY, "game", "5"}, host.path(), 10);
        EXPECT_EQ(result.status, 1) << pipe_name;
        EXPECT_EQ(result.out, std::string("Cannot find ") + pipe_name + " \n");
    }
}

TEST(StartupTest, WithoutATerminalItSaysSoOnStderrAndLeavesTheBookAlone) {
    TempDir host;
    const std::string game = host.file("game");
    ASSERT_EQ(system(("mkdir -p '" + game + "'").c_str()), 0);
    // Every file the program looks for is in place, so the run gets past the messages tested above
    // and ends at the terminal.
    for (const std::string& name : race5) write_bytes(game + "/" + name, {0, 0});
    write_bytes(host.file("hullspec.dat"), std::vector<std::uint8_t>(60 * 105, 0));
    const auto result = run_program({VEXLOR_BINARY, "game", "5"}, host.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // Only the word is looked for, so the rest of the message can change without breaking the
    // test.
    EXPECT_NE(result.err.find("terminal"), std::string::npos) << result.err;
    EXPECT_FALSE(file_exists(game + "/vexlor.dbf"));
}

}  // namespace
}  // namespace vexlor
