#include "support/scratch_mount.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vexlor::testing {
namespace {

// Moves this process into a private copy of the mount table, once. False when not
// permitted (the mounts then go to the shared table and must be undone by hand).
bool private_mount_table() {
    static const bool done = unshare(CLONE_NEWNS) == 0 &&
                             mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

}  // namespace

ScratchMount::ScratchMount(std::size_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexlor-mount-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why_ = std::string("cannot make a directory to mount on: ") + std::strerror(errno);
        return;
    }
    path_ = pattern;
    private_mount_table();
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("vexlor-test", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why_ = std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

ScratchMount::~ScratchMount() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) rmdir(path_.c_str());
}

bool ScratchMount::make_read_only() {
    return mounted_ && mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace vexlor::testing
