#pragma once
// Files named by a directory descriptor and a name inside it, so that a path of any
// length can be opened: the system refuses whole paths longer than its limit, but
// walking them one directory at a time always works.

#include <string>

namespace vexlor {

// The directory that holds the last component of a path, open as a descriptor (for the
// *at calls), and that component. Owns the descriptor.
class PathAt {
public:
    PathAt() = default;
    PathAt(int dir, std::string name) : dir_(dir), name_(std::move(name)) {}
    PathAt(PathAt&& other) noexcept;
    PathAt& operator=(PathAt&& other) noexcept;
    PathAt(const PathAt&) = delete;
    PathAt& operator=(const PathAt&) = delete;
    ~PathAt();

    // False when a directory on the way could not be opened; error() then says why.
    bool ok() const { return dir_ >= 0; }
    int dir() const { return dir_; }
    const std::string& name() const { return name_; }
    int error() const { return error_; }
    // Gives the descriptor away to the caller, who closes it.
    int release();

    static PathAt failed(int error);

private:
    int dir_ = -1;
    std::string name_;
    int error_ = 0;
};

// Walks `path` (absolute, or relative to the directory `base`, AT_FDCWD for the current
// one) to the directory of its last component. "a/b/c" gives a/b and "c"; a path
// without a slash gives the base itself and the path.
PathAt locate(const std::string& path, int base);
PathAt locate(const std::string& path);

}  // namespace vexlor
