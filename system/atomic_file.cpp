#include "system/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/path_at.h"

namespace vexlor {
namespace {

constexpr char temp_infix[] = ".new-";
constexpr std::size_t temp_letters = 6;
constexpr char temp_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int max_links = 40;

bool copy_name(char (&field)[256], const std::string& name) {
    if (name.size() >= sizeof field) return false;
    std::memcpy(field, name.c_str(), name.size() + 1);
    return true;
}

void take_over(FileTarget& target, const struct stat& info) {
    target.exists = true;
    target.device = info.st_dev;
    target.inode = info.st_ino;
    target.mode = info.st_mode & 07777;
    target.owner = info.st_uid;
    target.group = info.st_gid;
}

// The mode a new file gets: what the user's umask leaves of rw-rw-rw-.
mode_t fresh_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The book's links followed from (dir, name) to where they end; `dir` is replaced by
// the directory of that end. Null, or why the book cannot be had there.
const char* follow_links(PathAt& at, bool& found, bool& followed, struct stat& info) {
    for (int hop = 0; hop <= max_links; ++hop) {
        followed = hop > 0;
        if (fstatat(at.dir(), at.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            found = false;
            if (errno != ENOENT) return std::strerror(errno);
            return hop == 0 ? nullptr : "a symbolic link to nothing";
        }
        if (!S_ISLNK(info.st_mode)) {
            found = true;
            return S_ISREG(info.st_mode) ? nullptr : "not a regular file";
        }
        char link[4096];
        const ssize_t length = readlinkat(at.dir(), at.name().c_str(), link, sizeof link - 1);
        if (length < 0) return std::strerror(errno);
        link[length] = '\0';
        PathAt next = locate(link, at.dir());
        if (!next.ok()) return std::strerror(next.error());
        at = std::move(next);
    }
    return "too many symbolic links";
}

// Six letters or digits that differ from call to call and from process to process.
void temporary_name(char* out, const char* name, unsigned attempt) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
                              static_cast<unsigned long long>(getpid()) << 20 ^ attempt * 40503u;
    const std::size_t length = std::strlen(name);
    std::memcpy(out, name, length);
    std::memcpy(out + length, temp_infix, sizeof temp_infix - 1);
    char* letters = out + length + sizeof temp_infix - 1;
    for (std::size_t i = 0; i < temp_letters; ++i, seed /= 62) letters[i] = temp_alphabet[seed % 62];
    letters[temp_letters] = '\0';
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

void sync_directory(int dir) {
    const int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // best effort: the rename itself has already succeeded
    close(fd);
}

// Whether the name as given still leads to the target worked out for it, and that
// target is still something the rule may replace.
bool still_the_target(const FileTarget& t) {
    struct stat info {};
    const int flags = t.followed ? 0 : AT_SYMLINK_NOFOLLOW;
    if (fstatat(t.given_dir, t.given_name, &info, flags) != 0) return errno == ENOENT && !t.exists;
    if (S_ISLNK(info.st_mode)) return t.rule == ReplaceRule::output;
    if (!S_ISREG(info.st_mode)) return false;
    return !t.exists || (info.st_dev == t.device && info.st_ino == t.inode);
}

// The plain rewrite of a file: emptied, written, flushed. Only for the book, only when
// the directory refuses a new file.
bool rewrite_in_place(const FileTarget& t, const std::uint8_t* data, std::size_t size) {
    const int fd = openat(t.dir, t.name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == t.device && info.st_ino == t.inode;
    ok = ok && ftruncate(fd, 0) == 0 && write_all(fd, data, size) && fsync(fd) == 0;
    return (close(fd) == 0) && ok;
}

// A new, empty temporary file beside the target, its name in `temp`; -1 if none can be
// made (errno says why).
int create_temporary(const FileTarget& t, char* temp) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary_name(temp, t.name, attempt);
        const int fd = openat(t.dir, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

const char* resolve_target(const std::string& path, ReplaceRule rule, FileTarget& target) {
    close_target(target);
    target.rule = rule;
    target.followed = false;
    PathAt given = locate(path);
    if (!given.ok()) return std::strerror(given.error());
    if (!copy_name(target.given_name, given.name())) return std::strerror(ENAMETOOLONG);
    PathAt at = locate(given.name(), given.dir());
    struct stat info {};
    bool found = false;
    const char* problem = nullptr;
    if (rule == ReplaceRule::book) {
        problem = follow_links(at, found, target.followed, info);
    } else if (fstatat(at.dir(), at.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        found = !S_ISLNK(info.st_mode);
        if (found && !S_ISREG(info.st_mode)) problem = "not a regular file";
    }
    if (problem) return problem;
    if (!copy_name(target.name, at.name()) ||
        at.name().size() + sizeof temp_infix + temp_letters >= sizeof target.name) {
        return std::strerror(ENAMETOOLONG);
    }
    target.exists = false;
    target.mode = fresh_mode();
    if (found) take_over(target, info);
    target.given_dir = given.release();
    target.dir = at.release();
    return nullptr;
}

void close_target(FileTarget& target) {
    if (target.dir >= 0) close(target.dir);
    if (target.given_dir >= 0) close(target.given_dir);
    target.dir = target.given_dir = -1;
}

bool write_target(const FileTarget& t, const std::uint8_t* data, std::size_t size) {
    if (t.dir < 0 || !still_the_target(t)) return false;
    // A file its owner made read-only is not to be replaced behind their back.
    if (t.exists && faccessat(t.dir, t.name, W_OK, 0) != 0) return false;
    char temp[sizeof t.name];
    const int fd = create_temporary(t, temp);
    if (fd < 0) {
        const bool directory_refuses = errno == EACCES;
        return directory_refuses && t.rule == ReplaceRule::book && t.exists && rewrite_in_place(t, data, size);
    }
    if (t.exists && fchown(fd, t.owner, t.group) != 0) {
        // Only the owner or root may give a file away; the new file then stays ours.
    }
    bool ok = fchmod(fd, t.mode) == 0 && write_all(fd, data, size) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && renameat(t.dir, temp, t.dir, t.name) == 0;
    if (!ok) {
        unlinkat(t.dir, temp, 0);
        return false;
    }
    sync_directory(t.dir);
    return true;
}

bool replace_file(const std::string& path, const std::uint8_t* data, std::size_t size, ReplaceRule rule) {
    FileTarget target;
    const bool ok = resolve_target(path, rule, target) == nullptr && write_target(target, data, size);
    close_target(target);
    return ok;
}

bool is_temporary_name(const std::string& name, const std::string& prefix) {
    const std::size_t tail = sizeof temp_infix - 1 + temp_letters;
    if (name.size() <= prefix.size() + tail || name.compare(0, prefix.size(), prefix) != 0) return false;
    const std::size_t at = name.size() - tail;
    if (name.compare(at, sizeof temp_infix - 1, temp_infix) != 0) return false;
    for (std::size_t i = at + sizeof temp_infix - 1; i < name.size(); ++i) {
        if (std::strchr(temp_alphabet, name[i]) == nullptr || name[i] == '\0') return false;
    }
    return true;
}

}  // namespace vexlor
