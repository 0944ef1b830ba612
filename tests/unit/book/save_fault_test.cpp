// A save at the end of a run that the disk refuses: a read-only disk, a directory
// where the database file should be, a full disk, and each system call of the save made
// to fail in turn. Each must say "Error Writing Data file", end with status 1, and leave
// the old database file exactly as it was (or, rewritten in place, each record old or
// new and the file no shorter), with no half-written file beside it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "book/book.h"
#include "system/dirs.h"
#include "support/case_name.h"
#include "book/database_file.h"
#include "support/empty_game.h"
#include "support/faulty_calls.h"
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


// Each system call of the save failing, on the usual way (a new file renamed over the
// book) and on the in-place rewrite of a directory that lets no file be created.
using testing::FaultyCalls;
using testing::fail_with;

enum class Outcome {
    saved,            // the new book in place, nothing else left
    old_book_kept,    // "Error Writing Data file", the old book byte for byte, nothing else left
    records_mixed,    // "Error Writing Data file", each record old or new, no shorter than before
};

struct CallFault {
    const char* name;
    bool in_place;
    void (*install)(OsCalls& calls);
    Outcome outcome;
};

int writes_done = 0;

ssize_t pwrite_then_full_disk(int fd, const void* data, std::size_t size, off_t offset) {
    if (writes_done++ > 0) return fail_with(ENOSPC);
    return system_calls.pwrite(fd, data, size, offset);
}

int close_reporting_an_error(int fd) {
    system_calls.close(fd);
    return fail_with(EIO);
}

// A directory the user may read but not write: no file can be made in it.
int no_new_files(int dir, const char* name, int flags, mode_t mode) {
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) return fail_with(EACCES);
    return system_calls.openat(dir, name, flags, mode);
}

int no_unnamed_files(int dir, const char* name, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE) return fail_with(EOPNOTSUPP);
    return system_calls.openat(dir, name, flags, mode);
}

void rename_refused(OsCalls& c) { c.renameat = [](int, const char*, int, const char*) { return fail_with(EIO); }; }
void flush_fails(OsCalls& c) { c.fsync = [](int) { return fail_with(EIO); }; }
void disk_fills(OsCalls& c) { c.pwrite = pwrite_then_full_disk; }

const CallFault call_faults[] = {
    {"RenameRefused", false, rename_refused, Outcome::old_book_kept},
    {"FlushFails", false, flush_fails, Outcome::old_book_kept},
    {"DiskFillsHalfWay", false, disk_fills, Outcome::old_book_kept},
    {"CloseReportsAnError", false, [](OsCalls& c) { c.close = close_reporting_an_error; }, Outcome::old_book_kept},
    {"NoUnnamedFiles", false, [](OsCalls& c) { c.openat = no_unnamed_files; }, Outcome::saved},
    {"NoUnnamedFilesAndRenameRefused", false,
     [](OsCalls& c) {
         c.openat = no_unnamed_files;
         rename_refused(c);
     },
     Outcome::old_book_kept},
    {"UnnamedFileCannotBeLinked", false,
     [](OsCalls& c) { c.linkat = [](int, const char*, int, const char*, int) { return fail_with(ENOENT); }; },
     Outcome::saved},
    {"InPlace", true, [](OsCalls&) {}, Outcome::saved},
    {"InPlaceDiskFillsHalfWay", true, disk_fills, Outcome::records_mixed},
    {"InPlaceFlushFails", true, flush_fails, Outcome::records_mixed},
    {"InPlaceTrimFails", true, [](OsCalls& c) { c.ftruncate = [](int, off_t) { return fail_with(EIO); }; },
     Outcome::records_mixed},
};

class SaveCallFaultTest : public ::testing::TestWithParam<CallFault> {
protected:
    testing::EmptyGame game_;
};

TEST_P(SaveCallFaultTest, EndsAsTheFaultAllows) {
    const CallFault& c = GetParam();
    // An old book a record longer than the new one, which the save must cut off; its
    // turn flags zero, so that the start's merge leaves every record as it was.
    Bytes old_book = earlier_book();
    old_book.resize(50100, 0x5A);
    for (std::size_t rec = 0; rec * 100 < old_book.size(); ++rec)
        for (std::size_t i = 14; i < 18; ++i) old_book[rec * 100 + i] = 0;
    write_bytes(game_.db(), old_book);
    auto book = game_.open_book();
    for (std::size_t k = 0; k < 500; ++k) std::snprintf(book->entry[k].notes, 60, "typed for %zu", k);
    const DatabaseImage image = database_image(book->entry);
    const Bytes new_book(image.begin(), image.end());
    const auto before = list_dir(game_.path());

    const auto save = [&] {
        FaultyCalls faults;
        if (c.in_place) faults.calls().openat = no_new_files;
        writes_done = 0;
        c.install(faults.calls());
        book->WriteBookToFile();
    };
    if (c.outcome == Outcome::saved) {
        save();
        EXPECT_EQ(read_bytes(game_.db()), new_book);
    } else {
        EXPECT_EXIT(
            {
                dup2(STDERR_FILENO, STDOUT_FILENO);
                save();
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "^Error Writing Data file$");
        const Bytes after = read_bytes(game_.db());
        if (c.outcome == Outcome::old_book_kept) {
            EXPECT_EQ(after, old_book) << "the old book must stay byte for byte";
        } else {
            ASSERT_EQ(after.size(), old_book.size()) << "never shorter than the old book";
            for (std::size_t at = 0; at < new_book.size(); at += 100) {
                const Bytes record(after.begin() + at, after.begin() + at + 100);
                EXPECT_TRUE(record == Bytes(old_book.begin() + at, old_book.begin() + at + 100) ||
                            record == Bytes(new_book.begin() + at, new_book.begin() + at + 100))
                    << "record " << at / 100 << " is neither the old nor the new one";
            }
        }
    }
    EXPECT_EQ(list_dir(game_.path()), before) << "no temporary file left beside it";
}

INSTANTIATE_TEST_SUITE_P(Calls, SaveCallFaultTest, ::testing::ValuesIn(call_faults), testing::case_name);

}  // namespace
}  // namespace vexlor
