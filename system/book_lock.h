#pragma once
// One Vexlor per book: the lock every start (interactive or batch) takes before it reads
// the book, held until the process ends.

#include <string>

namespace vexlor {

struct FileTarget;

// A lock held by this process, or the one-line reason it could not be had.
struct BookLock {
    int fd = -1;          // open for as long as the process runs; the system lets go at its end
    int book_fd = -1;     // the book file itself, locked too when it is there
    std::string refusal;  // "... is in use by another Vexlor (process 123)", for warn()
    bool held() const { return fd >= 0; }
};

// Takes the exclusive lock of the book at `db_path` without waiting: a flock on the
// game directory, so that a crash or kill -9 never leaves a stale lock, the lock
// survives the book being replaced by its save, and nothing is created in the game
// directory. `target` is the book's file as the start found it (resolve_target with the
// book rule), or null when it cannot be had: that very file is locked as well, so two
// game directories whose books are links to one file are kept apart too; its lock lasts
// the session, and the save at its end goes to that file. When another process holds
// either lock, the refusal names the book and, where the system tells, that process.
BookLock lock_book(const std::string& db_path, const FileTarget* target);

}  // namespace vexlor
