// The real program quitting with Escape onto a disk that refuses the save: a read-only
// disk, a directory where the database file should be, a full disk. Each must
// say "Error Writing Data file", end with status 1 and leave the old database file
// exactly as it was, with no half-written file beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "scenario.h"
#include "support/case_name.h"
#include "support/scratch_mount.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

using vexlor::testing::list_dir;
using vexlor::testing::ScratchMount;

enum class Fault { read_only_directory, directory_in_place, full_disk };

struct FaultCase {
    const char* name;
    Fault fault;
};

// A database file of an earlier run: every byte set, so any change shows.
std::string earlier_book() {
    std::string b(50000, '\0');
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 13 + 5);
    return b;
}

class SaveFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SaveFault, SaysSoEndsWithStatus1AndKeepsTheOldFile) {
    const Fault fault = GetParam().fault;
    TempDir dir;
    const std::filesystem::path host = dir.path();
    write_file(host / "hullspec.dat");
    std::unique_ptr<ScratchMount> disk;
    std::filesystem::path game = host / "game";
    if (fault != Fault::directory_in_place) {
        // Room for the old file and a few pages more: not for a second copy.
        disk = std::make_unique<ScratchMount>(fault == Fault::full_disk ? 64 * 1024 : 1024 * 1024);
        if (!disk->ok()) {
            GTEST_SKIP() << disk->why();
        }
        game = disk->path();
    }
    for (const char* name : {"target5.dat", "ship5.dat", "shipxy5.dat"}) write_file(game / name);
    const std::filesystem::path db = game / "vexlor.dbf";
    const std::filesystem::path kept = fault == Fault::directory_in_place ? db / "keep" : db;
    if (fault != Fault::directory_in_place) write_file(kept, earlier_book());
    if (fault == Fault::read_only_directory) {
        ASSERT_TRUE(disk->make_read_only());
    }

    Terminal t(vexlor(host, {game.string(), "5"}));
    ASSERT_TRUE(t.settle()) << t.dump();
    ASSERT_TRUE(t.running()) << t.output();
    if (fault == Fault::read_only_directory) {
        // Told at the start, until a key; the session goes on.
        EXPECT_TRUE(t.screen().contains("This book cannot be saved: read-only disk. Notes typed now will be lost."))
            << t.dump();
        t.press(Key::down);
        EXPECT_FALSE(t.screen().contains("This book cannot be saved")) << t.dump();
    }
    // A directory is refused at the start; here it takes the book's place during the run.
    if (fault == Fault::directory_in_place) write_file(kept, earlier_book());
    // The turn history is written at the start, where the disk still had room; only the
    // book's own files are compared.
    std::vector<std::string> before = list_dir(game.string());
    std::erase(before, "vexlor.hst");
    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();

    ASSERT_TRUE(exit) << "the program did not end\n" << t.dump();
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    EXPECT_EQ(exit->code, 1) << describe(exit);
    const std::string message = "Error Writing Data file";
    EXPECT_TRUE(t.output().ends_with(message)) << t.output();
    EXPECT_TRUE(t.screen().contains(message)) << t.dump();
    EXPECT_TRUE(file_bytes(kept) == earlier_book()) << "the old file must stay byte for byte";
    std::vector<std::string> after = list_dir(game.string());
    std::erase(after, "vexlor.hst");
    EXPECT_EQ(after, before) << "no temporary file left beside it";
}

const FaultCase fault_cases[] = {
    {"ReadOnlyDisk", Fault::read_only_directory},
    {"DirectoryInPlaceOfTheFile", Fault::directory_in_place},
    {"FullDisk", Fault::full_disk},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, SaveFault, testing::ValuesIn(fault_cases),
                         vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
