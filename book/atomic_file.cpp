#include "book/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vexlor {
namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What the new file takes over from the file it replaces.
struct Inherited {
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

Inherited inherited_from(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return {true, info.st_mode & 07777, info.st_uid, info.st_gid};
    const mode_t mask = umask(0);
    umask(mask);
    return {false, static_cast<mode_t>(0666 & ~mask), 0, 0};
}

// The file that is really replaced: through a symbolic link, the file it names, so the
// link itself stays.
std::string real_target(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

void sync_directory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);  // best effort: the rename itself has already succeeded
    close(fd);
}

}  // namespace

bool replace_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const std::string target = real_target(path);
    const Inherited old = inherited_from(target);
    // A file its owner made read-only is not to be replaced behind their back.
    if (old.exists && access(target.c_str(), W_OK) != 0) return false;
    std::vector<char> temp_name(target.begin(), target.end());
    const std::string suffix = ".new-XXXXXX";
    temp_name.insert(temp_name.end(), suffix.begin(), suffix.end());
    temp_name.push_back('\0');
    const int fd = mkstemp(temp_name.data());
    if (fd < 0) return false;
    if (old.exists && fchown(fd, old.owner, old.group) != 0) {
        // Only the owner or root may give a file away; the new file then stays ours.
    }
    bool ok = fchmod(fd, old.mode) == 0 && write_all(fd, data, size) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temp_name.data(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp_name.data());
        return false;
    }
    sync_directory(directory_of(target));
    return true;
}

}  // namespace vexlor
