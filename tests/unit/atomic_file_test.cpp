// Replacing a file whole: what the new file keeps of the old one.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "book/atomic_file.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::list_dir;
using testing::read_bytes;
using testing::TempDir;
using testing::write_bytes;

const Bytes fresh = {'n', 'e', 'w'};

TEST(ReplaceFileTest, ThroughASymbolicLinkTheFileItNamesIsReplacedAndTheLinkStays) {
    TempDir dir;
    write_bytes(dir.file("real.dbf"), {'o', 'l', 'd'});
    // The link's target is relative, so it is resolved from the directory that holds the link.
    ASSERT_EQ(symlink("real.dbf", dir.file("vexlor.dbf").c_str()), 0);
    ASSERT_TRUE(replace_file(dir.file("vexlor.dbf"), fresh.data(), fresh.size()));
    struct stat info {};
    // lstat reports on the link itself, where stat would follow it and describe real.dbf.
    ASSERT_EQ(lstat(dir.file("vexlor.dbf").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(read_bytes(dir.file("real.dbf")), fresh);
    // The exact listing also shows that no temporary file stays behind.
    EXPECT_EQ(list_dir(dir.path()), (std::vector<std::string>{"real.dbf", "vexlor.dbf"}));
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
    // Renaming over a file needs write permission on the directory, not on the file. With the
    // directory open to everyone, a refusal can come only from the file's own mode.
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    write_bytes(dir.file("vexlor.dbf"), {'o', 'l', 'd'});
    ASSERT_EQ(chmod(dir.file("vexlor.dbf").c_str(), 0444), 0);
    // The change of user is confined to the child process. It exits with 0 when replace_file
    // returns false, 1 when the file was replaced and 2 when the user could not be changed.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(2);
            std::_Exit(replace_file(dir.file("vexlor.dbf"), fresh.data(), fresh.size()) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_bytes(dir.file("vexlor.dbf")), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(list_dir(dir.path()), std::vector<std::string>{"vexlor.dbf"});
}

}  // namespace
}  // namespace vexlor
