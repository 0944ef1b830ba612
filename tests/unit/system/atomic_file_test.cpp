// Replacing a file whole: what the new file keeps of the old one, and what each rule does
// with a name that is not a plain file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "system/atomic_file.h"
#include "support/faulty_calls.h"
#include "support/scratch_mount.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using Bytes = std::vector<std::uint8_t>;
using testing::list_dir;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

// Both are three bytes long, so a wrong result shows in the contents and never in the size.
const Bytes fresh = {'n', 'e', 'w'};
const Bytes old_bytes = {'o', 'l', 'd'};

// What stands at dir/name before the write; dir/elsewhere holds what links point at.
struct NameCase {
    const char* name;
    ReplaceRule rule;
    // Runs after dir/elsewhere/target has been written and before the directories are listed, so
    // whatever it makes belongs to the state that must still be there afterwards.
    std::function<void(const TempDir&)> make;
    bool written;
    // Relative to the temporary directory; left empty and not read when written is false, since
    // the test returns first.
    const char* where_written;  // the file that holds the new bytes afterwards, if written
};

// The target goes into the link as given, so a relative one such as "elsewhere/target" is resolved
// from the directory the link stands in. ASSERT_EQ needs a function that returns void, and a
// failure here leaves this helper only, not the test that called it.
void link_name_to(const TempDir& dir, const std::string& target) {
    ASSERT_EQ(symlink(target.c_str(), dir.file("name").c_str()), 0);
}

// Under the output rule a link is itself replaced, whatever it points at, and a directory or a
// pipe is refused. Under the book rule a link is followed and has to end at a plain file: a
// device, a directory, a missing target or a loop is refused.
const NameCase name_cases[] = {
    {"OutputOverAPlainFile", ReplaceRule::output, [](auto& d) { write_bytes(d.file("name"), old_bytes); }, true,
     "name"},
    {"OutputOverALinkToAFile", ReplaceRule::output, [](auto& d) { link_name_to(d, d.file("elsewhere/target")); },
     true, "name"},
    {"OutputOverALinkToADevice", ReplaceRule::output, [](auto& d) { link_name_to(d, "/dev/null"); }, true, "name"},
    {"OutputOverALinkToNothing", ReplaceRule::output, [](auto& d) { link_name_to(d, d.file("elsewhere/none")); },
     true, "name"},
    {"OutputOverALinkToADirectory", ReplaceRule::output, [](auto& d) { link_name_to(d, d.file("elsewhere")); }, true,
     "name"},
    {"OutputOverADirectory", ReplaceRule::output, [](auto& d) { mkdir(d.file("name").c_str(), 0755); }, false, ""},
    {"OutputOverAPipe", ReplaceRule::output, [](auto& d) { mkfifo(d.file("name").c_str(), 0644); }, false, ""},
    {"BookOverALinkToAFile", ReplaceRule::book, [](auto& d) { link_name_to(d, "elsewhere/target"); }, true,
     "elsewhere/target"},
    {"BookOverALinkToALinkToAFile", ReplaceRule::book,
     [](auto& d) {
         // The hop's own target is relative to elsewhere, where the hop stands. Code that resolved
         // it against the directory of "name" would look for dir/target, which does not exist.
         ASSERT_EQ(symlink("target", d.file("elsewhere/hop").c_str()), 0);
         link_name_to(d, d.file("elsewhere/hop"));
     },
     true, "elsewhere/target"},
    {"BookOverALinkToADevice", ReplaceRule::book, [](auto& d) { link_name_to(d, "/dev/null"); }, false, ""},
    {"BookOverALinkToNothing", ReplaceRule::book, [](auto& d) { link_name_to(d, "elsewhere/none"); }, false, ""},
    {"BookOverALinkToADirectory", ReplaceRule::book, [](auto& d) { link_name_to(d, "elsewhere"); }, false, ""},
    {"BookOverALinkToItself", ReplaceRule::book, [](auto& d) { link_name_to(d, "name"); }, false, ""},
    {"BookOverAPipe", ReplaceRule::book, [](auto& d) { mkfifo(d.file("name").c_str(), 0644); }, false, ""},
};

class ReplaceNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ReplaceNameTest, WritesWhereTheRuleSaysAndLeavesEverythingElse) {
    const NameCase& c = GetParam();
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("elsewhere").c_str(), 0755), 0);
    write_bytes(dir.file("elsewhere/target"), old_bytes);
    c.make(dir);
    // Both listings are taken after make and before the write, so a temporary file left behind in
    // either directory shows up as a difference.
    const auto before = list_dir(dir.path());
    const auto elsewhere_before = list_dir(dir.file("elsewhere"));

    EXPECT_EQ(replace_file(dir.file("name"), fresh.data(), fresh.size(), c.rule), c.written);

    EXPECT_EQ(list_dir(dir.path()), before) << "no file more, none less";
    EXPECT_EQ(list_dir(dir.file("elsewhere")), elsewhere_before);
    struct stat info {};
    // A refused write has no new bytes to look for, so what is left to check is that the file a
    // link may point at kept its old contents.
    if (!c.written) {
        EXPECT_EQ(read_bytes(dir.file("elsewhere/target")), old_bytes);
        return;
    }
    EXPECT_EQ(read_bytes(dir.file(c.where_written)), fresh);
    // lstat looks at the name itself. stat would follow the book's link and report a regular file
    // under both rules, which would hide a link that had been replaced.
    ASSERT_EQ(lstat(dir.file("name").c_str(), &info), 0);
    if (c.rule == ReplaceRule::output) {
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "the name itself is the new file";
        EXPECT_EQ(read_bytes(dir.file("elsewhere/target")), old_bytes) << "a link's target is left alone";
    } else {
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the book's link stays";
    }
    // Run as root, a write that replaced the link's target instead of the link could turn the
    // machine's /dev/null into a regular file.
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Names, ReplaceNameTest, ::testing::ValuesIn(name_cases),
                         testing::case_name);

// The name turns into something else between working out the target and writing it.
TEST(ReplaceFileTest, ABookThatTurnsIntoALinkToADeviceIsNotWritten) {
    // Calls resolve_target and write_target separately, where the other tests go through
    // replace_file, so that the file can be swapped for a link between the two steps.
    TempDir dir;
    write_bytes(dir.file("vexlor.dbf"), old_bytes);
    FileTarget target;
    // A null result means the name was accepted; the book is still a plain file at this moment.
    ASSERT_EQ(resolve_target(dir.file("vexlor.dbf"), ReplaceRule::book, target), nullptr);
    ASSERT_EQ(unlink(dir.file("vexlor.dbf").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", dir.file("vexlor.dbf").c_str()), 0);
    EXPECT_FALSE(write_target(target, fresh.data(), fresh.size()));
    // Closing the target is left to the caller, after a failed write too.
    close_target(target);
    // Only the link is left in the directory: the refused write leaves no temporary file beside
    // it.
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"vexlor.dbf"});
}

TEST(ReplaceFileTest, KeepsTheOwnerWhereItMay) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    write_bytes(dir.file("vexlor.dbf"), {1});
    ASSERT_EQ(chown(dir.file("vexlor.dbf").c_str(), 4321, 4321), 0);
    // A replacement that simply made a new file would leave it owned by root, who runs this test,
    // and the two checks on 4321 below would fail.
    ASSERT_TRUE(replace_file(dir.file("vexlor.dbf"), fresh.data(), fresh.size()));
    struct stat info {};
    ASSERT_EQ(stat(dir.file("vexlor.dbf").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4321u);
}

// Root may write any file, so as root the check runs as an ordinary user ("nobody") in a
// child process.
TEST(ReplaceFileTest, AFileMadeReadOnlyIsLeftAlone) {
    TempDir dir;
    // The child may run as another user, so the directory is opened to everyone. The refusal must
    // then come from the book's own mode. In a writable directory a rename over a 0444 file would
    // succeed, so replace_file has to look at that mode itself.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    write_bytes(dir.file("vexlor.dbf"), old_bytes);
    ASSERT_EQ(chmod(dir.file("vexlor.dbf").c_str(), 0444), 0);
    // The statement runs in a child process, so giving up root there does not touch the test
    // process. The child exits with 0 if the save was refused, 1 if it went through and 2 if it
    // could not change user. _Exit skips exit handlers, which belong to the parent.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
            std::_Exit(replace_file(dir.file("vexlor.dbf"), fresh.data(), fresh.size()) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_bytes(dir.file("vexlor.dbf")), old_bytes);
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"vexlor.dbf"});
}

// A name counts as ours when ".vexlor-tmp-" is followed by exactly 16 letters or digits: 15, 17,
// or a dot among the 16 make it someone else's. The name without its leading dot has 17 characters
// after the dash, so it is as long as a valid one (28) and length alone cannot decide.
TEST(ReplaceFileTest, TellsItsOwnTemporaryFilesFromOthers) {
    for (const auto& [name, ours] : std::vector<std::pair<std::string, bool>>{
             {".vexlor-tmp-Ab3xY9Ab3xY9Ab3x", true},
             {".vexlor-tmp-0000000000000000", true},
             {".vexlor-tmp-Ab3xY9Ab3xY9Ab3", false},
             {".vexlor-tmp-Ab3xY9Ab3xY9Ab3xY", false},
             {".vexlor-tmp-Ab3xY9Ab3x.9Ab3x", false},
             {"vexlor-tmp-Ab3xY9Ab3xY9Ab3xY", false},
             {"vexlor.dbf.new-Ab3xY9", false},
             {"vexlor.dbf.new-backup", false},
             {"vexlor.my notes.new-Jan024", false},
         }) {
        EXPECT_EQ(is_temporary_name(name.c_str()), ours) << name;
    }
}


// A directory the user may read but not write: no file can be made in it.
int no_new_files(int d, const char* name, int flags, mode_t mode) {
    // O_TMPFILE includes the O_DIRECTORY bit, so the whole mask has to be compared. Testing for
    // any common bit would also refuse a plain open of a directory.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) return testing::fail_with(EACCES);
    // Everything else goes to the real call, so an existing book can still be opened and rewritten
    // where it stands.
    return system_calls.openat(d, name, flags, mode);
}

// The in-place rewrite looked at before every call it makes, as a kill at that moment
// would leave the file: never shorter than the old book until it is the new one, every
// record the old one or the new one, and the new bytes all in and flushed before the trim.
struct InPlaceWatch {
    std::string path;
    // Compared in records of 100 bytes; both sizes have to be multiples of 100.
    Bytes old_book, new_book;
    std::vector<std::string> faults;  // what was wrong, at which step
    // Set by each flush and cleared by each write, so at the trim it is true only if no write came
    // after the last flush.
    bool flushed_after_last_write = false;
    // Counts the calls looked at, so that an empty list of faults cannot come from a run in which
    // no watched call was made.
    int steps = 0;
};
// The replaced system calls capture nothing and receive just the call's own arguments, so they
// reach the test's state through this pointer. It must be set before look() can run, because
// look() dereferences it unchecked.
InPlaceWatch* watch = nullptr;

// Called before the real system call, so it sees the file as the preceding calls left it.
void look(const char* step) {
    ++watch->steps;
    const Bytes now = read_bytes(watch->path);
    // Shorter than the old book only once it is the new one, whole.
    if (now.size() < watch->new_book.size() || (now.size() < watch->old_book.size() && now != watch->new_book)) {
        watch->faults.push_back(std::string(step) + ": " + std::to_string(now.size()) + " bytes");
        // The record loop below slices the file up to the new book's size and would run past the
        // end of a shorter one.
        return;
    }
    // A record must match one book over its full 100 bytes. A write that stopped at byte 350, for
    // example, would leave 300 to 349 new and 350 to 399 old, and be noted as "record 3 torn".
    for (std::size_t at = 0; at < watch->new_book.size(); at += 100) {
        const Bytes record(now.begin() + at, now.begin() + at + 100);
        if (record != Bytes(watch->old_book.begin() + at, watch->old_book.begin() + at + 100) &&
            record != Bytes(watch->new_book.begin() + at, watch->new_book.begin() + at + 100)) {
            watch->faults.push_back(std::string(step) + ": record " + std::to_string(at / 100) + " torn");
        }
    }
}

TEST(InPlaceRewriteTest, EveryStepLeavesEachRecordOldOrNewAndTrimsOnlyAfterTheFlush) {
    TempDir dir;
    InPlaceWatch w;
    watch = &w;
    w.path = dir.file("vexlor.dbf");
    // The old book has 502 records and the new one 500, so 200 bytes have to be trimmed. The two
    // patterns differ at every position: i * 7 + 1 and i * 11 + 2 would be equal modulo 256 only
    // if 4 * i + 1 were a multiple of 256, and that number is odd. No half-written record can
    // therefore pass for a whole one.
    for (std::size_t i = 0; i < 50200; ++i) w.old_book.push_back(static_cast<std::uint8_t>(i * 7 + 1));
    for (std::size_t i = 0; i < 50000; ++i) w.new_book.push_back(static_cast<std::uint8_t>(i * 11 + 2));
    write_bytes(w.path, w.old_book);
    testing::FaultyCalls faults;
    OsCalls& c = faults.calls();
    // With no new file possible, the save has to take the in-place way.
    c.openat = no_new_files;
    c.pwrite = [](int fd, const void* data, std::size_t size, off_t offset) {
        look("write");
        watch->flushed_after_last_write = false;
        return system_calls.pwrite(fd, data, size, offset);
    };
    c.fsync = [](int fd) {
        look("flush");
        watch->flushed_after_last_write = true;
        return system_calls.fsync(fd);
    };
    c.ftruncate = [](int fd, off_t size) {
        look("trim");
        // Just before the trim the file must still be 50200 bytes long: the 50000 new bytes
        // followed by the last 200 of the old book.
        if (read_bytes(watch->path) != [] {
                Bytes whole = watch->new_book;
                whole.insert(whole.end(), watch->old_book.begin() + 50000, watch->old_book.end());
                return whole;
            }()) {
            watch->faults.push_back("trim: the new bytes are not all in");
        }
        if (!watch->flushed_after_last_write) watch->faults.push_back("trim: before the flush");
        return system_calls.ftruncate(fd, size);
    };
    c.close = [](int fd) {
        look("close");
        return system_calls.close(fd);
    };

    EXPECT_TRUE(replace_file(w.path, w.new_book.data(), w.new_book.size(), ReplaceRule::book));
    // w is a local of this test, so the global pointer is cleared before it could dangle.
    watch = nullptr;

    // One write, one flush, one trim and one close are the least an in-place save that shortens
    // the book can do.
    EXPECT_GE(w.steps, 4);
    EXPECT_EQ(w.faults, std::vector<std::string>{});
    EXPECT_EQ(read_bytes(w.path), w.new_book);
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"vexlor.dbf"});
}

// 0 when a save under a file-size limit of 2 bytes fails as it should.
[[noreturn]] void save_under_a_size_limit(const std::string& path, bool in_place) {
    testing::FaultyCalls faults;
    if (in_place) faults.calls().openat = no_new_files;
    rlimit limit{};
    // One byte less than the new contents need. A plain write could put "ne" over "old", leaving
    // "ned", and the next attempt would raise SIGXFSZ, whose default action ends the process;
    // neither passes the caller's checks.
    limit.rlim_cur = limit.rlim_max = 2;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(3);
    std::_Exit(replace_file(path, fresh.data(), fresh.size(), ReplaceRule::book) ? 1 : 0);
}

// A file-size limit below the book's size: the save fails before a byte is written,
// whichever way it would have gone.
TEST(ReplaceFileTest, AFileSizeLimitFailsTheSaveBeforeAnythingIsWritten) {
    for (const bool in_place : {false, true}) {
        SCOPED_TRACE(in_place ? "in place" : "new file");
        TempDir dir;
        write_bytes(dir.file("vexlor.dbf"), old_bytes);
        // The limit is set in the child process and dies with it, so it never applies to the test
        // process.
        EXPECT_EXIT(save_under_a_size_limit(dir.file("vexlor.dbf"), in_place), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(read_bytes(dir.file("vexlor.dbf")), old_bytes);
        EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"vexlor.dbf"});
    }
}


// What the start says of a book that cannot be saved, as an ordinary user ("nobody",
// run in a child process when the tests run as root).
struct UnsaveableCase {
    const char* name;
    bool book_there;
    // book_mode is not used when book_there is false.
    mode_t book_mode, dir_mode;
    bool read_only_disk;
    const char* reason;  // null: nothing to say
};

// A writable book in a read-only directory is no problem, since it can be rewritten in place. A
// read-only book is reported even where the directory would allow a replacement, and its reason
// comes before the directory's.
const UnsaveableCase unsaveable_cases[] = {
    {"WritableBook", true, 0666, 0777, false, nullptr},
    {"WritableBookInAReadOnlyDirectory", true, 0666, 0555, false, nullptr},
    {"NewBookInAWritableDirectory", false, 0, 0777, false, nullptr},
    {"ReadOnlyBook", true, 0444, 0777, false, "read-only book"},
    {"ReadOnlyBookInAReadOnlyDirectory", true, 0444, 0555, false, "read-only book"},
    {"NewBookInAReadOnlyDirectory", false, 0, 0555, false, "no write access"},
    {"ReadOnlyDisk", true, 0666, 0777, true, "read-only disk"},
};

class UnsaveableTest : public ::testing::TestWithParam<UnsaveableCase> {};

// A child process hands back only a small exit status, so each reason becomes a number. An unknown
// text gives 4, which no row expects, and the child's own failures use 8 and 9, so none of them
// can pass for an answer.
int reason_code(const char* reason) {
    if (!reason) return 0;
    const std::string text = reason;
    return text == "read-only book" ? 1 : text == "no write access" ? 2 : text == "read-only disk" ? 3 : 4;
}

TEST_P(UnsaveableTest, SaysWhyWhenTheSaveCannotSucceed) {
    const UnsaveableCase& c = GetParam();
    // Only one of the two is made, and it has to live to the end of the test because path points
    // into it.
    std::unique_ptr<testing::ScratchMount> disk;
    std::unique_ptr<TempDir> dir;
    std::string path;
    if (c.read_only_disk) {
        disk = std::make_unique<testing::ScratchMount>(1 << 20);
        // Where the mount cannot be made, the case is skipped with the mount's own reason instead
        // of failing.
        if (!disk->ok()) GTEST_SKIP() << disk->why();
        path = disk->path();
    } else {
        dir = std::make_unique<TempDir>();
        path = dir->path();
    }
    const std::string book = path + "/vexlor.dbf";
    if (c.book_there) {
        write_bytes(book, old_bytes);
        // chmod sets the mode exactly, whatever the umask took away when the file was made.
        ASSERT_EQ(chmod(book.c_str(), c.book_mode), 0);
    }
    // The book has to be in place first: neither a 0555 directory nor a read-only disk would let
    // an ordinary user make it afterwards.
    ASSERT_EQ(chmod(path.c_str(), c.dir_mode), 0);
    if (c.read_only_disk) {
        ASSERT_TRUE(disk->make_read_only());
    }
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(9);
            FileTarget target;
            if (resolve_target(book, ReplaceRule::book, target) != nullptr) std::_Exit(8);
            std::_Exit(reason_code(why_unsaveable(target)));
        },
        ::testing::ExitedWithCode(reason_code(c.reason)), "");
    // An ordinary user cannot delete entries from a 0555 directory, so write access is given back
    // before the cleanup.
    chmod(path.c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Books, UnsaveableTest, ::testing::ValuesIn(unsaveable_cases), testing::case_name);

}  // namespace
}  // namespace vexlor
