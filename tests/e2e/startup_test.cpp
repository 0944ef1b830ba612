// Start-up failures of the real program on a terminal, and of its batch mode (--write)
// without one: the exact bytes it prints, its exit status, a terminal left in its normal
// modes, and a book file left alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"
#include "support/case_name.h"
#include "support/run_program.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

constexpr const char* usage =
    "Usage   -->  Vexlor gamedir your_race\n"
    "Example -->  Vexlor game1 5 \n";

struct StartupCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> game_files;  // created empty in the game directory "game"
    bool hull_catalogue;                  // hullspec.dat in the starting directory
    std::string printed;
};

const std::string no_directory = std::string("error no such directory\n") + usage;
const std::string bad_race = std::string("Error use correct player (1-b)\n") + usage;
const std::vector<std::string> turn_files = {"target5.dat", "ship5.dat", "shipxy5.dat"};

// One case for each way start-up can fail; the unit tests cover every race code.
const StartupCase startup_cases[] = {
    {"NoArguments", {}, {}, true, no_directory},
    {"NoSuchDirectory", {"nowhere", "5"}, {}, true, no_directory},
    {"WrongArgumentCount", {"game"}, turn_files, true, usage},
    {"RaceNotInTheTable", {"game", "d"}, turn_files, true, bad_race},
    {"TargetFileMissing", {"game", "5"}, {}, true, "Cannot find target5.dat \n"},
    {"TurnFileMissingDuringTheMerge", {"game", "5"}, {"target5.dat"}, true, "Cannot find ship5.dat \n"},
    {"HullCatalogueMissing", {"game", "5"}, turn_files, false, "Cannot find hullspec.dat \n"},
};

const std::string book(50000, '\x2a');

// The starting directory and the game of the case, under `host`.
void write_case(const std::filesystem::path& host, const StartupCase& c) {
    if (c.hull_catalogue) write_file(host / "hullspec.dat");
    for (const std::string& name : c.game_files) write_file(host / "game" / name);
    write_file(host / "game/vexlor.dbf", book);
}

class StartupFailure : public testing::TestWithParam<StartupCase> {};

TEST_P(StartupFailure, PrintsItsMessageAndLeavesTheTerminalAsItWas) {
    const StartupCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path host = dir.path();
    write_case(host, c);

    Terminal t(vexlor(host, c.args));
    const std::optional<Exit> exit = t.wait_exit();

    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 1) << describe(exit);
    EXPECT_EQ(t.output(), through_tty(c.printed));  // nothing else: the screen was never set up
    EXPECT_TRUE(t.echo());
    EXPECT_TRUE(t.canonical());
    EXPECT_TRUE(t.cursor().visible);
    EXPECT_FALSE(t.screen().alt_screen());
    EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == book) << "the book file changed";
}

// The same checks in the same order, and the same messages on standard output, for a
// script's "vexlor --write GAMEDIR RACE".
TEST_P(StartupFailure, EndsTheBatchModeWithTheSameMessage) {
    const StartupCase& c = GetParam();
    TempDir dir;
    const std::filesystem::path host = dir.path();
    write_case(host, c);
    std::vector<std::string> command = {VEXLOR_BINARY, "--write"};
    command.insert(command.end(), c.args.begin(), c.args.end());

    const vexlor::testing::ProgramResult result = vexlor::testing::run_program(command, host.string());

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.printed);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == book) << "the book file changed";
    EXPECT_FALSE(std::filesystem::exists(host / "game/vexlor.txt"));
}

INSTANTIATE_TEST_SUITE_P(Vexlor, StartupFailure, testing::ValuesIn(startup_cases),
                         vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
