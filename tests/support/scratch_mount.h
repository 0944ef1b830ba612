#pragma once
// A small tmpfs of its own, for tests of a disk that fails: full, or read-only. Mounting
// needs root; where it is not permitted, ok() is false and why() says what failed, so
// the test can skip with that message.

#include <cstddef>
#include <string>

namespace vexlor::testing {

class ScratchMount {
public:
    // Mounts a tmpfs of `bytes` bytes on a fresh directory. The mount is made in a mount
    // namespace of this process's own where the system allows it, so it never shows
    // outside the test; otherwise in the current one, and unmounted again on destruction.
    explicit ScratchMount(std::size_t bytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool ok() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Remounts it read-only: from then on every write, create or rename in it fails.
    bool make_read_only();

private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace vexlor::testing
