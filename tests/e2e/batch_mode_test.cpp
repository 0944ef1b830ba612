// vexlor --write GAMEDIR RACE, run as a script runs it: no terminal, standard input from
// /dev/null. It must leave what a start, W and Escape on the terminal leave, and say what
// went wrong with status 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenario.h"
#include "support/case_name.h"
#include "support/run_program.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

namespace fs = std::filesystem;
using vexlor::testing::ProgramResult;
using vexlor::testing::run_program;

const std::vector<std::string> written_files = {"vexlor.txt", "vexlor.svg", "vexlor.csv", "vexlor.html",
                                                "vexlor.dbf", "vexlor.hst"};

ProgramResult write_batch(const fs::path& host) {
    return run_program({VEXLOR_BINARY, "--write", "game1", "5"}, host.string());
}

// A start, W, a key for its notice, and Escape on the terminal.
void write_interactively(const fs::path& host) {
    Terminal t(vexlor(host, {"game1", "5"}));
    ASSERT_TRUE(t.settle()) << t.dump();
    t.type("w");
    ASSERT_TRUE(t.wait_for("vexlor.csv")) << t.dump();
    t.type("x");
    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    ASSERT_EQ(exit->code, 0) << describe(exit);
}

// Two copies of the demo game, one played on the terminal and one by the batch mode,
// turn after turn: the second turn merges into the book the first one saved.
TEST(BatchMode, LeavesTheFilesAndTheBookThatWAndEscapeLeave) {
    TempDir interactive_dir, batch_dir;
    const fs::path interactive = interactive_dir.path();
    const fs::path batch = batch_dir.path();
    for (int turn : {1, 2}) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        ASSERT_TRUE(write_demo_game(interactive, turn));
        ASSERT_TRUE(write_demo_game(batch, turn));

        write_interactively(interactive);
        const ProgramResult result = write_batch(batch);

        EXPECT_EQ(result.status, 0) << result.out << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        for (const std::string& name : written_files) {
            const std::string expected = file_bytes(interactive / "game1" / name);
            EXPECT_NE(expected, "(missing)") << name;
            EXPECT_TRUE(file_bytes(batch / "game1" / name) == expected) << name << " differs";
        }
    }
    EXPECT_NE(file_bytes(batch / "game1/vexlor.csv").find("\r\n47,47,7,Crystalline,"), std::string::npos)
        << "ship 47, gone in turn 2, keeps its row";
}

// A file W cannot write ends the batch with W's message and status 1; the turn's merge
// is still saved, as Escape after a failed W saves it.
struct WriteFailure {
    const char* name;
    void (*spoil)(const fs::path& host);
    std::string message;  // "@" stands for the game directory's full path
    std::vector<std::string> written;  // the files written all the same, as the good run writes them
};

const WriteFailure write_failures[] = {
    {"StarMapMissing", [](const fs::path& host) { fs::remove(host / "planet.nm"); },
     "Nothing written: can't find planet.nm", {}},
    {"ListCannotBeWritten", [](const fs::path& host) { fs::create_directory(host / "game1/vexlor.txt"); },
     "vexlor.svg, vexlor.csv, vexlor.html written, cannot write @/vexlor.txt", {"vexlor.svg", "vexlor.csv", "vexlor.html"}},
    {"StarMapCannotBeWritten", [](const fs::path& host) { fs::create_directory(host / "game1/vexlor.svg"); },
     "vexlor.txt, vexlor.csv, vexlor.html written, cannot write @/vexlor.svg", {"vexlor.txt", "vexlor.csv", "vexlor.html"}},
    {"CsvCannotBeWritten", [](const fs::path& host) { fs::create_directory(host / "game1/vexlor.csv"); },
     "vexlor.txt, vexlor.svg, vexlor.html written, cannot write @/vexlor.csv", {"vexlor.txt", "vexlor.svg", "vexlor.html"}},
    {"HtmlMapCannotBeWritten", [](const fs::path& host) { fs::create_directory(host / "game1/vexlor.html"); },
     "vexlor.txt, vexlor.svg, vexlor.csv written, cannot write @/vexlor.html", {"vexlor.txt", "vexlor.svg", "vexlor.csv"}},
    {"MapAndCsvCannotBeWritten",
     [](const fs::path& host) {
         fs::create_directory(host / "game1/vexlor.svg");
         fs::create_directory(host / "game1/vexlor.csv");
     },
     "vexlor.txt, vexlor.html written, cannot write @/vexlor.svg, vexlor.csv", {"vexlor.txt", "vexlor.html"}},
};

class BatchWriteFailure : public testing::TestWithParam<WriteFailure> {};

TEST_P(BatchWriteFailure, SaysWhatWentWrongAndStillSavesTheBook) {
    TempDir good_dir, spoilt_dir;
    ASSERT_TRUE(write_demo_game(good_dir.path()));
    ASSERT_TRUE(write_demo_game(spoilt_dir.path()));
    const fs::path host = spoilt_dir.path();
    GetParam().spoil(host);

    const ProgramResult good = write_batch(good_dir.path());
    const ProgramResult result = write_batch(host);

    ASSERT_EQ(good.status, 0) << good.out;
    std::string message = GetParam().message;
    if (const auto at = message.find('@'); at != std::string::npos)
        message.replace(at, 1, fs::canonical(host / "game1").string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vexlor: " + message + "\n");
    EXPECT_TRUE(file_bytes(host / "game1/vexlor.dbf") == file_bytes(fs::path(good_dir.path()) / "game1/vexlor.dbf"))
        << "the merged book was not saved";
    for (const std::string& name : GetParam().written) {
        EXPECT_TRUE(file_bytes(host / "game1" / name) == file_bytes(fs::path(good_dir.path()) / "game1" / name))
            << name << " was not written";
    }
}

INSTANTIATE_TEST_SUITE_P(Vexlor, BatchWriteFailure, testing::ValuesIn(write_failures),
                         vexlor::testing::case_name);

// With no screen for the notice, a history that cannot be used is told on standard error;
// the run goes on and succeeds.
TEST(BatchMode, SaysOnStandardErrorThatAHistoryWasKeptAside) {
    TempDir dir;
    const fs::path host = dir.path();
    ASSERT_TRUE(write_demo_game(host));
    write_file(host / "game1/vexlor.hst", "not a history");

    const ProgramResult result = write_batch(host);

    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vexlor: vexlor.hst is not a Vexlor history: kept as vexlor.hst.1, a new history begins\n");
    EXPECT_EQ(file_bytes(host / "game1/vexlor.hst.1"), "not a history");
    EXPECT_TRUE(file_bytes(host / "game1/vexlor.hst").starts_with("VEXLOR HISTORY\r\n"));
}

// Ten unusable histories in a row, each met by a batch run: nine are kept, the oldest
// removed, each named on standard error.
TEST(BatchMode, KeepsAtMostNineUnusableHistories) {
    TempDir dir;
    const fs::path host = dir.path();
    ASSERT_TRUE(write_demo_game(host));
    ProgramResult last;
    for (int round = 1; round <= 10; ++round) {
        write_file(host / "game1/vexlor.hst", "not a history, round " + std::to_string(round));
        last = write_batch(host);
        ASSERT_EQ(last.status, 0) << last.out << last.err;
    }
    EXPECT_EQ(last.err, "vexlor: vexlor.hst is not a Vexlor history: kept as vexlor.hst.9, a new history begins\n");
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(file_bytes(host / "game1" / ("vexlor.hst." + std::to_string(n))),
                  "not a history, round " + std::to_string(n + 1));
    }
    EXPECT_FALSE(fs::exists(host / "game1/vexlor.hst.10"));
}

// A batch run while the player browses the same book: refused, nothing written, and the
// session's book is the one saved at its Escape.
TEST(BatchMode, IsRefusedWhileAVexlorHasTheBook) {
    TempDir dir;
    const fs::path host = dir.path();
    ASSERT_TRUE(write_demo_game(host));
    Terminal session(vexlor(host, {"game1", "5"}));
    ASSERT_TRUE(session.settle()) << session.dump();

    const std::string history = file_bytes(host / "game1/vexlor.hst");  // the session's start wrote it
    const ProgramResult result = write_batch(host);

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vexlor: " + fs::canonical(host / "game1").string() +
                              "/vexlor.dbf is in use by another Vexlor (process " + std::to_string(session.pid()) +
                              ")\n");
    for (const char* name : {"vexlor.txt", "vexlor.svg", "vexlor.csv", "vexlor.html", "vexlor.dbf"})
        EXPECT_FALSE(fs::exists(host / "game1" / name)) << name;
    EXPECT_TRUE(file_bytes(host / "game1/vexlor.hst") == history) << "the refused run recorded a turn";
    session.press(Key::escape);
    const std::optional<Exit> exit = session.wait_exit();
    ASSERT_TRUE(exit) << session.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
}

}  // namespace
}  // namespace e2e
