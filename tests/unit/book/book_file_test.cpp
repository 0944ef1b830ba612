// The database file: the 100-byte record, loading whatever length the file has, and a
// save that never leaves the old file damaged.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/database_file.h"
#include "system/dirs.h"
#include "book/records.h"
#include "support/empty_game.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::list_dir;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

TEST(ShipEntryTest, RecordLayoutIsLittleEndianAtFixedOffsets) {
    ship_entry e;
    e.id = 47, e.x = -2, e.y = 0x1234, e.warp = 9, e.heading = -1, e.mass = 300, e.owner = 11;
    e.seen = 1, e.current = 0, e.hull = 105;
    std::strcpy(e.name, "Name");
    std::strcpy(e.notes, "Note");
    Bytes b(100, 0xCC);
    encode_entry(e, b.data());
    const Bytes head = {47, 0, 0xFE, 0xFF, 0x34, 0x12, 9, 0, 0xFF, 0xFF, 0x2C, 0x01, 11, 0, 1, 0, 0, 0};
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 18), head);
    EXPECT_EQ(std::string(b.begin() + 18, b.begin() + 23), std::string("Name\0", 5));
    EXPECT_EQ(b[38], 105);
    EXPECT_EQ(b[39], 0);
    EXPECT_EQ(std::string(b.begin() + 40, b.begin() + 45), std::string("Note\0", 5));
    EXPECT_EQ(b[99], 0);

    ship_entry back;
    decode_entry(back, b.data());
    Bytes again(100);
    encode_entry(back, again.data());
    EXPECT_EQ(again, b);
}

TEST(ShipEntryTest, TextOfNeverReadsPastTheField) {
    ship_entry e;
    std::memset(e.name, 'N', sizeof e.name);  // no terminator, as a damaged file may have
    std::memset(e.notes, 'n', sizeof e.notes);
    EXPECT_EQ(text_of(e.name), std::string(20, 'N'));
    EXPECT_EQ(text_of(e.notes), std::string(60, 'n'));
}

class BookFileTest : public ::testing::Test {
protected:
    std::string db() const { return game_.db(); }
    std::unique_ptr<Book> open_book() { return game_.open_book(); }

    testing::EmptyGame game_;
};

// Bytes 0, 1, 2, ... of a database file of `length` bytes, with every record's flags
// words kept at zero so the merge's clearing does not disturb the comparison.
Bytes pattern(std::size_t length) {
    Bytes b(length);
    for (std::size_t i = 0; i < length; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (std::size_t rec = 0; rec * 100 < length; ++rec)
        for (std::size_t i = 14; i < 18 && rec * 100 + i < length; ++i) b[rec * 100 + i] = 0;
    return b;
}

TEST_F(BookFileTest, LoadsWhatTheFileHoldsWhateverItsLength) {
    for (std::size_t length : {0u, 100u, 150u, 49999u, 50000u, 50100u}) {
        SCOPED_TRACE(length);
        write_bytes(db(), pattern(length));
        auto book = open_book();
        Bytes image(50000);
        for (std::size_t k = 0; k < 500; ++k) encode_entry(book->entry[k], image.data() + k * 100);
        Bytes expected = pattern(std::min<std::size_t>(length, 50000));
        expected.resize(50000, 0);
        EXPECT_EQ(image, expected);
        book.reset();
        EXPECT_EQ(read_bytes(db()), expected) << "written back whole: exactly 50,000 bytes";
    }
}

TEST_F(BookFileTest, FirstRunCreatesTheFileAndFlagsOfEarlierRunsAreCleared) {
    open_book().reset();
    EXPECT_EQ(read_bytes(db()), Bytes(50000, 0));

    Bytes stored(50000, 0);
    put_i16(&stored[14], 1);  // seen and current left set by an earlier run
    put_i16(&stored[16], 1);
    write_bytes(db(), stored);
    auto book = open_book();
    EXPECT_EQ(book->entry[0].seen, 0);
    EXPECT_EQ(book->entry[0].current, 0);
    book.reset();
}

TEST_F(BookFileTest, SaveKeepsThePermissionsAndLeavesNoOtherFile) {
    write_bytes(db(), Bytes(50000, 0));
    ASSERT_EQ(chmod(db().c_str(), 0640), 0);
    const auto before = list_dir(game_.path());
    open_book().reset();
    struct stat info {};
    ASSERT_EQ(stat(db().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(list_dir(game_.path()), before);
}

// Something that is there but is no readable book is not taken for an empty book: the
// save at the end would replace it.
TEST_F(BookFileTest, ABookThatCannotBeReadEndsTheProgramAndKeepsEverything) {
    ASSERT_EQ(mkdir(db().c_str(), 0755), 0);
    write_bytes(db() + "/keep", {1, 2, 3});
    const auto before = list_dir(game_.path());
    EXPECT_EXIT(open_book(), ::testing::ExitedWithCode(1), "^vexlor: cannot read " + db() + ": not a regular file\n$")
        << "one line on standard error";
    EXPECT_EQ(read_bytes(db() + "/keep"), (Bytes{1, 2, 3}));
    EXPECT_EQ(list_dir(game_.path()), before) << "no stray new file";
}

TEST_F(BookFileTest, ADirectoryPutInPlaceOfTheFileDuringTheRunFailsTheSaveAndKeepsEverything) {
    auto book = open_book();
    ASSERT_EQ(mkdir(db().c_str(), 0755), 0);
    write_bytes(db() + "/keep", {1, 2, 3});
    const auto before = list_dir(game_.path());
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            book->WriteBookToFile();
        },
        ::testing::ExitedWithCode(1), "^Error Writing Data file$");
    EXPECT_EQ(read_bytes(db() + "/keep"), (Bytes{1, 2, 3}));
    EXPECT_EQ(list_dir(game_.path()), before) << "no stray new file";
    ASSERT_EQ(unlink((db() + "/keep").c_str()), 0);
    ASSERT_EQ(rmdir(db().c_str()), 0);
}

// The save goes to the file the start read, or nowhere: a book file taken away during
// the run is not made anew.
TEST_F(BookFileTest, AFailedSaveSaysSoOnStandardOutput) {
    write_bytes(db(), Bytes(50000, 0));
    auto book = open_book();
    ASSERT_EQ(rename(db().c_str(), game_.file("moved.dbf").c_str()), 0);
    // The message goes to stdout; the death test sees stderr, so send stdout there.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            book->WriteBookToFile();
        },
        ::testing::ExitedWithCode(1), "^Error Writing Data file$");
    EXPECT_FALSE(testing::file_exists(db()));
    ASSERT_EQ(rename(game_.file("moved.dbf").c_str(), db().c_str()), 0);
    book.reset();
}

TEST_F(BookFileTest, TwoSavesInARunBothReachTheFile) {
    auto book = open_book();
    std::strcpy(book->entry[0].notes, "first");
    book->WriteBookToFile();
    std::strcpy(book->entry[0].notes, "second");
    book.reset();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(read_bytes(db()).data()) + 40), "second");
}

TEST_F(BookFileTest, AMissingTurnFileEndsTheProgramAndWritesNothing) {
    write_bytes(db(), pattern(50000));
    ASSERT_EQ(unlink(game_.file("shipxy5.dat").c_str()), 0);
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            open_book();
        },
        ::testing::ExitedWithCode(1), "^Cannot find shipxy5.dat \n$");
    EXPECT_EQ(read_bytes(db()), pattern(50000));
}

}  // namespace
}  // namespace vexlor
