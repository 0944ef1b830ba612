#include "system/atomic_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/os_calls.h"
#include "system/path_at.h"

namespace vexlor {
namespace {

// Temporary files are named ".vexlor-tmp-" and sixteen letters or digits: a name nobody
// types, so the sweep at start never takes a file of the user's for one of ours.
constexpr char temp_prefix[] = ".vexlor-tmp-";
constexpr std::size_t temp_prefix_length = sizeof temp_prefix - 1;
constexpr std::size_t temp_letters = 16;
constexpr std::size_t temp_name_length = temp_prefix_length + temp_letters;
constexpr char temp_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int max_links = 40;
// How much of a file one write call is given: whole records of the book (100 bytes).
constexpr std::size_t write_chunk = 100 * 81;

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

// Random bits for a temporary name: the system's generator, else the clock, the process
// and the attempt mixed.
unsigned long long random_bits(unsigned attempt) {
    unsigned long long bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
           static_cast<unsigned long long>(getpid()) << 20 ^ attempt * 40503u ^
           static_cast<unsigned long long>(now.tv_sec) << 40;
}

// ".vexlor-tmp-" and sixteen letters or digits, different from call to call.
void temporary_name(char* out, unsigned attempt) {
    std::memcpy(out, temp_prefix, temp_prefix_length);
    char* letters = out + temp_prefix_length;
    unsigned long long seed = random_bits(attempt);
    for (std::size_t i = 0; i < temp_letters; ++i) {
        if (i == temp_letters / 2) seed = random_bits(attempt + 1);
        letters[i] = temp_alphabet[seed % 62];
        seed /= 62;
    }
    letters[temp_letters] = '\0';
}

// Writes `size` bytes at `offset` on, in calls of whole records.
bool write_all(int fd, const std::uint8_t* data, std::size_t size, off_t offset = 0) {
    while (size > 0) {
        const std::size_t part = size < write_chunk ? size : write_chunk;
        const ssize_t done = os_calls.pwrite(fd, data, part, offset);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        size -= static_cast<std::size_t>(done);
        offset += done;
    }
    return true;
}

void sync_directory(int dir) {
    const int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);  // best effort: the rename itself has already succeeded
    close(fd);
}

bool same_file(const FileTarget& t, const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_dev == t.device && info.st_ino == t.inode;
}

// Whether the target is still something the rule may replace. The book: the file that
// was found at start is still there under its name in its directory (or, for a book that
// was not there, nothing is), wherever the game directory's name leads by now. An
// output: the name as given still leads to what was worked out for it.
bool still_the_target(const FileTarget& t) {
    struct stat info {};
    if (t.rule == ReplaceRule::book) {
        if (fstatat(t.dir, t.name, &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT && !t.exists;
        return t.exists && same_file(t, info);
    }
    if (fstatat(t.given_dir, t.given_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT && !t.exists;
    if (S_ISLNK(info.st_mode)) return true;
    if (!S_ISREG(info.st_mode)) return false;
    return !t.exists || (info.st_dev == t.device && info.st_ino == t.inode);
}

// Whether the process may write a file of `size` bytes (its file-size limit).
bool within_size_limit(std::size_t size) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    return size <= limit.rlim_cur;
}

// The rewrite of the book in its own file, for a directory that refuses a new file: the
// new bytes are written over the old ones and flushed before anything beyond them is cut
// off, so that a failure or a kill at any moment leaves the file at least as long as
// both books, each record the old one or the new one.
bool rewrite_in_place(const FileTarget& t, const std::uint8_t* data, std::size_t size) {
    const int fd = os_calls.openat(t.dir, t.name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && same_file(t, info);
    ok = ok && write_all(fd, data, size) && os_calls.fsync(fd) == 0;
    if (ok && info.st_size > static_cast<off_t>(size)) {
        ok = os_calls.ftruncate(fd, static_cast<off_t>(size)) == 0 && os_calls.fsync(fd) == 0;
    }
    return (os_calls.close(fd) == 0) && ok;
}

// A new, empty temporary file with a name beside the target, its name in `temp`; -1
// if none can be made (errno says why).
int create_named_temporary(const FileTarget& t, char* temp) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary_name(temp, attempt);
        const int fd = os_calls.openat(t.dir, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// "/proc/self/fd/N" for `fd`, without the formatting calls a signal handler may not make.
void proc_path(char (&out)[32], int fd) {
    char digits[16];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + fd % 10);
        fd /= 10;
    } while (fd > 0 && count < 15);
    constexpr char head[] = "/proc/self/fd/";
    std::memcpy(out, head, sizeof head - 1);
    char* at = out + sizeof head - 1;
    while (count > 0) *at++ = digits[--count];
    *at = '\0';
}

// Gives the complete unnamed file `fd` a temporary name in the target's directory, for
// the rename that puts it in place.
bool name_unnamed(const FileTarget& t, int fd, char* temp) {
    char path[32];
    proc_path(path, fd);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary_name(temp, attempt);
        if (os_calls.linkat(fd, "", t.dir, temp, AT_EMPTY_PATH) == 0) return true;
        if (errno != EEXIST && os_calls.linkat(AT_FDCWD, path, t.dir, temp, AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// Where the new file is made: unnamed until it is complete where the file system allows
// (nothing is left behind by a kill before the rename), else under a temporary name.
struct NewFile {
    int fd = -1;
    bool named = false;
};

NewFile create_new_file(const FileTarget& t, char* temp) {
    const int fd = os_calls.openat(t.dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) return {fd, false};
    const bool unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT;
    if (!unsupported) return {};
    return {create_named_temporary(t, temp), true};
}

// After a save the target is the file just put in place, so that a second save goes
// there too.
void keep_the_new_file(FileTarget& t) {
    struct stat info {};
    if (fstatat(t.dir, t.name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
        t.exists = true;
        t.device = info.st_dev;
        t.inode = info.st_ino;
    }
}

// Writes the new file whole and flushes it; false on any failure.
bool fill(const FileTarget& t, int fd, const std::uint8_t* data, std::size_t size) {
    if (t.exists && fchown(fd, t.owner, t.group) != 0) {
        // Only the owner or root may give a file away; the new file then stays ours.
    }
    return fchmod(fd, t.mode) == 0 && write_all(fd, data, size) && os_calls.fsync(fd) == 0;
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
    if (!copy_name(target.name, at.name())) return std::strerror(ENAMETOOLONG);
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

bool write_target(FileTarget& t, const std::uint8_t* data, std::size_t size) {
    if (t.dir < 0 || !still_the_target(t)) return false;
    // A file its owner made read-only is not to be replaced behind their back.
    if (t.exists && faccessat(t.dir, t.name, W_OK, 0) != 0) return false;
    if (!within_size_limit(size)) return false;
    char temp[temp_name_length + 1];
    NewFile file = create_new_file(t, temp);
    if (file.fd < 0) {
        const bool directory_refuses = errno == EACCES;
        return directory_refuses && t.rule == ReplaceRule::book && t.exists && rewrite_in_place(t, data, size);
    }
    bool ok = fill(t, file.fd, data, size);
    if (ok && !file.named) {
        file.named = name_unnamed(t, file.fd, temp);
        if (!file.named) {
            // The system lets no unnamed file be linked in (no /proc): a named one instead.
            os_calls.close(file.fd);
            file = {create_named_temporary(t, temp), true};
            if (file.fd < 0) return false;
            ok = fill(t, file.fd, data, size);
        }
    }
    ok = (os_calls.close(file.fd) == 0) && ok;
    ok = ok && os_calls.renameat(t.dir, temp, t.dir, t.name) == 0;
    if (!ok) {
        if (file.named) unlinkat(t.dir, temp, 0);
        return false;
    }
    sync_directory(t.dir);
    keep_the_new_file(t);
    return true;
}

const char* why_unsaveable(const FileTarget& t) {
    if (t.dir < 0) return nullptr;
    struct statvfs disk {};
    if (fstatvfs(t.dir, &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0) return "read-only disk";
    if (t.exists) return faccessat(t.dir, t.name, W_OK, AT_EACCESS) == 0 ? nullptr : "read-only book";
    return faccessat(t.dir, ".", W_OK, AT_EACCESS) == 0 ? nullptr : "no write access";
}

bool replace_file(const std::string& path, const std::uint8_t* data, std::size_t size, ReplaceRule rule) {
    FileTarget target;
    const bool ok = resolve_target(path, rule, target) == nullptr && write_target(target, data, size);
    close_target(target);
    return ok;
}

bool is_temporary_name(const char* name) {
    if (std::strncmp(name, temp_prefix, temp_prefix_length) != 0 || std::strlen(name) != temp_name_length) return false;
    for (const char* c = name + temp_prefix_length; *c != '\0'; ++c) {
        if (std::strchr(temp_alphabet, *c) == nullptr) return false;
    }
    return true;
}

}  // namespace vexlor
