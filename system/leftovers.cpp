/*
 * Gathers the matching names first and removes them afterwards, so that the directory does not
 * change while it is being listed.
 */
#include "system/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "system/atomic_file.h"

namespace vexlor {

void remove_leftovers(int dir_fd) {
    // A descriptor opened with O_PATH cannot be listed, and closedir closes this one while the
    // caller's stays open.
    const int fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    std::vector<std::string> found;
    while (const dirent* item = readdir(dir)) {
        if (is_temporary_name(item->d_name)) found.push_back(item->d_name);
    }
    for (const std::string& name : found) {
        struct stat info {};
        // A symbolic link is judged itself, not its target, so it fails S_ISREG and stays.
        const bool ours = fstatat(dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(info.st_mode) && info.st_uid == geteuid();
        if (ours) unlinkat(dirfd(dir), name.c_str(), 0);  // best effort: a leftover that stays does no harm
    }
    closedir(dir);
}

}  // namespace vexlor
