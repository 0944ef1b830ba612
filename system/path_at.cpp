/*
 * Opens a path's directories one by one, each relative to the one before, and returns the last
 * descriptor with the remaining name. PathAt closes that descriptor unless it was moved or
 * released, and -1 marks that it has none.
 */
#include "system/path_at.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vexlor {

PathAt::PathAt(PathAt&& other) noexcept
    : dir_(std::exchange(other.dir_, -1)), name_(std::move(other.name_)), error_(other.error_) {}

PathAt& PathAt::operator=(PathAt&& other) noexcept {
    if (this != &other) {
        if (dir_ >= 0) close(dir_);
        dir_ = std::exchange(other.dir_, -1);
        name_ = std::move(other.name_);
        error_ = other.error_;
    }
    return *this;
}

PathAt::~PathAt() {
    if (dir_ >= 0) close(dir_);
}

int PathAt::release() { return std::exchange(dir_, -1); }

PathAt PathAt::failed(int error) {
    PathAt result;
    result.error_ = error;
    return result;
}

PathAt locate(const std::string& path, int base) {
    const bool absolute = !path.empty() && path[0] == '/';
    // Opens a descriptor of its own even for the base, so the loop can close it and leave the
    // caller's open.
    int dir = openat(absolute ? AT_FDCWD : base, absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return PathAt::failed(errno);
    const std::size_t last_slash = path.find_last_of('/');
    std::size_t start = 0;
    while (last_slash != std::string::npos && start < last_slash) {
        std::size_t end = path.find('/', start);
        if (end > last_slash) end = last_slash;
        // Empty components are skipped: "/a//b" opens "/", then "a", and leaves "b".
        if (end > start) {
            const int next = openat(dir, path.substr(start, end - start).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            // Kept before close, which may overwrite errno.
            const int error = errno;
            close(dir);
            if (next < 0) return PathAt::failed(error);
            dir = next;
        }
        start = end + 1;
    }
    std::string name = last_slash == std::string::npos ? path : path.substr(last_slash + 1);
    // A trailing slash leaves no name, so "a/b/" gives a/b and ".".
    return PathAt(dir, name.empty() ? "." : std::move(name));
}

PathAt locate(const std::string& path) { return locate(path, AT_FDCWD); }

}  // namespace vexlor
