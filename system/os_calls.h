#pragma once
// The system calls through which Vexlor writes its files and holds back its terminal
// output and sets the terminal's line modes, in one table, so that a test can make any
// one of them fail (a rename refused, a flush that reports an error, a disk that fills
// half-way through a write, no memory to hold output in, a change of line modes
// interrupted) and see what the program does then. The program itself never changes
// the table.

#include <sys/types.h>

#include <cstddef>

struct termios;

namespace vexlor {

struct OsCalls {
    int (*openat)(int dir, const char* name, int flags, mode_t mode);
    ssize_t (*pwrite)(int fd, const void* data, std::size_t size, off_t offset);
    int (*fsync)(int fd);
    int (*ftruncate)(int fd, off_t size);
    int (*renameat)(int from_dir, const char* from, int to_dir, const char* to);
    int (*linkat)(int from_dir, const char* from, int to_dir, const char* to, int flags);
    int (*close)(int fd);
    int (*memfd_create)(const char* name, unsigned flags);
    int (*dup2)(int from, int to);
    int (*tcsetattr)(int fd, int when, const termios* modes);
};

// The calls the program makes; each entry is the system's own unless a test set it.
extern OsCalls os_calls;
// The system's own calls, for a test to put back.
extern const OsCalls system_calls;

}  // namespace vexlor
