#include "system/book_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "system/atomic_file.h"
#include "system/path_at.h"

namespace vexlor {
namespace {

// The process that holds a flock on the file (device, inode), as the system's lock
// table tells it, or 0 when it does not say.
long lock_holder(const struct stat& locked) {
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%llu", major(locked.st_dev), minor(locked.st_dev),
                  static_cast<unsigned long long>(locked.st_ino));
    std::ifstream table("/proc/locks");
    std::string line;
    while (std::getline(table, line)) {
        // "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; a waiter's line has "->".
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> file)) continue;
        if (kind == "FLOCK" && access == "WRITE" && file == wanted) return pid;
    }
    return 0;
}

BookLock refused(const std::string& text) { return BookLock{-1, -1, text}; }

// Takes the lock on `fd` without waiting: 0, or the errno of the refusal with the
// holder's process (0 when unknown) in `holder`.
int take_lock(int fd, long& holder) {
    holder = 0;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    const int error = errno;
    struct stat info {};
    if (error == EWOULDBLOCK && fstat(fd, &info) == 0) holder = lock_holder(info);
    return error;
}

BookLock refusal(const std::string& db_path, int error, long holder) {
    if (error != EWOULDBLOCK) return refused("cannot lock " + db_path + ": " + std::strerror(error));
    const std::string by = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    return refused(db_path + " is in use by another Vexlor" + by);
}

// The book's own file, opened for its lock: -1 when there is none or it cannot be opened
// (whether the book can be read is for the start's own checks to say), or when the file under its name is no
// longer the one that was found (`changed` then says so).
int open_book_file(const FileTarget& target, bool& changed) {
    changed = false;
    if (!target.exists) return -1;
    const int fd = openat(target.dir, target.name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == target.device &&
        info.st_ino == target.inode) {
        return fd;
    }
    close(fd);
    changed = true;
    return -1;
}

}  // namespace

BookLock lock_book(const std::string& db_path, const FileTarget* target) {
    const PathAt at = locate(db_path);
    if (!at.ok()) return refused("cannot lock " + db_path + ": " + std::strerror(at.error()));
    const int fd = openat(target ? target->given_dir : at.dir(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return refused("cannot lock " + db_path + ": " + std::strerror(errno));
    long holder = 0;
    int error = take_lock(fd, holder);
    if (error != 0) {
        close(fd);
        return refusal(db_path, error, holder);
    }
    bool changed = false;
    const int book_fd = target ? open_book_file(*target, changed) : -1;
    if (changed) {
        close(fd);
        return refused("cannot lock " + db_path + ": it was replaced while it was opened");
    }
    error = book_fd < 0 ? 0 : take_lock(book_fd, holder);
    if (error != 0) {
        close(book_fd);
        close(fd);
        return refusal(db_path, error, holder);
    }
    return BookLock{fd, book_fd, {}};
}

}  // namespace vexlor
