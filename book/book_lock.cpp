/*
 * Takes an exclusive flock on the directory that holds the book, not on the book file itself, so
 * two books in one directory exclude each other. On success the descriptor goes out open in the
 * BookLock, and the lock lasts as long as it stays open. On failure the BookLock carries -1 and a
 * message. When the lock is held elsewhere, the kernel's lock table is searched for the holder to
 * name.
 */
#include "book/book_lock.h"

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

#include "book/path_at.h"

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
        // A waiter's "->" shifts the fields by one, so the pid would be read from the word WRITE;
        // that fails and the line is skipped.
        if (!(fields >> number >> kind >> mode >> access >> pid >> file)) continue;
        if (kind == "FLOCK" && access == "WRITE" && file == wanted) return pid;
    }
    return 0;
}

BookLock refused(const std::string& text) { return BookLock{-1, "vexlor: " + text + "\n"}; }

}  // namespace

BookLock lock_book(const std::string& db_path) {
    const PathAt at = locate(db_path);
    if (!at.ok()) return refused("cannot lock " + db_path + ": " + std::strerror(at.error()));
    // An flock belongs to the open file description, so the lock gets one of its own here.
    const int fd = openat(at.dir(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return refused("cannot lock " + db_path + ": " + std::strerror(errno));
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return BookLock{fd, {}};
    // Kept now, because fstat and close below may overwrite errno.
    const int error = errno;
    struct stat info {};
    const long holder = error == EWOULDBLOCK && fstat(fd, &info) == 0 ? lock_holder(info) : 0;
    close(fd);
    if (error != EWOULDBLOCK) return refused("cannot lock " + db_path + ": " + std::strerror(error));
    const std::string by = holder > 0 ? " (process " + std::to_string(holder) + ")" : "";
    return refused(db_path + " is in use by another Vexlor" + by);
}

}  // namespace vexlor
