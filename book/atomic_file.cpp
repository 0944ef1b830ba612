#include "book/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace vexlor {
namespace {

std::string directory_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The mode for the new file: the old file's, or what a plain create would give.
mode_t mode_for(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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
    std::vector<char> temp_name(path.begin(), path.end());
    const std::string suffix = ".new-XXXXXX";
    temp_name.insert(temp_name.end(), suffix.begin(), suffix.end());
    temp_name.push_back('\0');
    const mode_t mode = mode_for(path);
    const int fd = mkstemp(temp_name.data());
    if (fd < 0) return false;
    bool ok = fchmod(fd, mode) == 0 && write_all(fd, data, size) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temp_name.data(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp_name.data());
        return false;
    }
    sync_directory(directory_of(path));
    return true;
}

}  // namespace vexlor
