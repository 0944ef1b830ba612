// Replacing a file whole: what the new file keeps of the old one, and what each rule does
// with a name that is not a plain file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "system/atomic_file.h"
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

const Bytes fresh = {'n', 'e', 'w'};
const Bytes old_bytes = {'o', 'l', 'd'};

// What stands at dir/name before the write; dir/elsewhere holds what links point at.
struct NameCase {
    const char* name;
    ReplaceRule rule;
    std::function<void(const TempDir&)> make;
    bool written;
    const char* where_written;  // the file that holds the new bytes afterwards, if written
};

void link_name_to(const TempDir& dir, const std::string& target) {
    ASSERT_EQ(symlink(target.c_str(), dir.file("name").c_str()), 0);
}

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
    const auto before = list_dir(dir.path());
    const auto elsewhere_before = list_dir(dir.file("elsewhere"));

    EXPECT_EQ(replace_file(dir.file("name"), fresh.data(), fresh.size(), c.rule), c.written);

    EXPECT_EQ(list_dir(dir.path()), before) << "no file more, none less";
    EXPECT_EQ(list_dir(dir.file("elsewhere")), elsewhere_before);
    struct stat info {};
    if (!c.written) {
        EXPECT_EQ(read_bytes(dir.file("elsewhere/target")), old_bytes);
        return;
    }
    EXPECT_EQ(read_bytes(dir.file(c.where_written)), fresh);
    ASSERT_EQ(lstat(dir.file("name").c_str(), &info), 0);
    if (c.rule == ReplaceRule::output) {
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "the name itself is the new file";
        EXPECT_EQ(read_bytes(dir.file("elsewhere/target")), old_bytes) << "a link's target is left alone";
    } else {
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the book's link stays";
    }
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Names, ReplaceNameTest, ::testing::ValuesIn(name_cases),
                         testing::case_name);

// The name turns into something else between working out the target and writing it.
TEST(ReplaceFileTest, ABookThatTurnsIntoALinkToADeviceIsNotWritten) {
    TempDir dir;
    write_bytes(dir.file("vexlor.dbf"), old_bytes);
    FileTarget target;
    ASSERT_EQ(resolve_target(dir.file("vexlor.dbf"), ReplaceRule::book, target), nullptr);
    ASSERT_EQ(unlink(dir.file("vexlor.dbf").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", dir.file("vexlor.dbf").c_str()), 0);
    EXPECT_FALSE(write_target(target, fresh.data(), fresh.size()));
    close_target(target);
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"vexlor.dbf"});
}

TEST(ReplaceFileTest, KeepsTheOwnerWhereItMay) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    TempDir dir;
    write_bytes(dir.file("vexlor.dbf"), {1});
    ASSERT_EQ(chown(dir.file("vexlor.dbf").c_str(), 4321, 4321), 0);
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
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    write_bytes(dir.file("vexlor.dbf"), old_bytes);
    ASSERT_EQ(chmod(dir.file("vexlor.dbf").c_str(), 0444), 0);
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
            std::_Exit(replace_file(dir.file("vexlor.dbf"), fresh.data(), fresh.size()) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_bytes(dir.file("vexlor.dbf")), old_bytes);
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"vexlor.dbf"});
}

TEST(ReplaceFileTest, TellsItsOwnTemporaryFilesFromOthers) {
    for (const auto& [name, ours] : std::vector<std::pair<std::string, bool>>{
             {"vexlor.dbf.new-Ab3xY9", true},
             {"vexlor.csv.new-000000", true},
             {"vexlor.dbf.new-Ab3xY", false},
             {"vexlor.dbf.new-Ab3xY99", false},
             {"vexlor.dbf.new-Ab3x.9", false},
             {"other.dbf.new-Ab3xY9", false},
             {"vexlor.new-Ab3xY9", false},
         }) {
        EXPECT_EQ(is_temporary_name(name, "vexlor."), ours) << name;
    }
}

}  // namespace
}  // namespace vexlor
