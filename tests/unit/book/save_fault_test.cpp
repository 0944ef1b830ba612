// A save at the end of a run that the disk refuses: a read-only disk, a directory
// where the database file should be, a full disk. Each must say "Error Writing Data
// file", end with status 1, and leave the old database file exactly as it was, with no
// half-written file beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "book/book.h"
#include "system/dirs.h"
#include "support/case_name.h"
#include "support/empty_game.h"
#include "support/scratch_mount.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using Bytes = std::vector<std::uint8_t>;
using testing::list_dir;
using testing::read_bytes;
using testing::ScratchMount;
using testing::TempDir;
using testing::write_bytes;

enum class Fault { read_only_directory, directory_in_place, full_disk };

struct FaultCase {
    const char* name;
    Fault fault;
};

// A database file of an earlier run: every byte set, so any change shows.
Bytes earlier_book() {
    Bytes b(50000);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return b;
}

class SaveFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    testing::EmptyGame game_;
};

TEST_P(SaveFaultTest, SaysSoEndsWithStatus1AndKeepsTheOldFile) {
    const Fault fault = GetParam().fault;
    std::unique_ptr<ScratchMount> disk;
    std::string dir = game_.path();
    if (fault != Fault::directory_in_place) {
        // Room for the old file and a few pages more: not for a second copy.
        disk = std::make_unique<ScratchMount>(fault == Fault::full_disk ? 64 * 1024 : 1024 * 1024);
        if (!disk->ok()) {
            GTEST_SKIP() << disk->why();
        }
        dir = disk->path();
    }
    const std::string db = dir + "/vexlor.dbf";
    // What must survive: the old file, or what the directory in its place holds.
    const std::string kept = fault == Fault::directory_in_place ? db + "/keep" : db;
    if (fault != Fault::directory_in_place) write_bytes(kept, earlier_book());
    if (fault == Fault::read_only_directory) {
        ASSERT_TRUE(disk->make_read_only());
    }
    auto before = list_dir(dir);
    if (fault == Fault::directory_in_place) {
        before.push_back("vexlor.dbf");
        std::sort(before.begin(), before.end());
    }

    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);  // the message goes to stdout; the death test sees stderr
            auto book = std::make_unique<Book>(db, "target5.dat", "shipxy5.dat", "ship5.dat");
            std::strcpy(book->entry[3].notes, "typed in this run");
            // A directory is refused at the start; here it takes the book's place during the run.
            if (fault == Fault::directory_in_place && mkdir(db.c_str(), 0755) == 0) write_bytes(kept, earlier_book());
            book.reset();
        },
        ::testing::ExitedWithCode(1), "^Error Writing Data file$");

    EXPECT_EQ(read_bytes(kept), earlier_book()) << "the old file must stay byte for byte";
    EXPECT_EQ(list_dir(dir), before) << "no temporary file left beside it";
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
                         ::testing::Values(FaultCase{"ReadOnlyDisk", Fault::read_only_directory},
                                           FaultCase{"DirectoryInPlaceOfTheFile", Fault::directory_in_place},
                                           FaultCase{"FullDisk", Fault::full_disk}),
                         testing::case_name);

}  // namespace
}  // namespace vexlor
