/*
 * Fills the call table, whose entries must follow the order of the struct's fields.
 */
#include "system/os_calls.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

namespace vexlor {
namespace {

// The system's openat is variadic, so its address does not fit the table's pointer type.
int open_at(int dir, const char* name, int flags, mode_t mode) { return ::openat(dir, name, flags, mode); }

}  // namespace

const OsCalls system_calls = {open_at, ::pwrite, ::fsync,        ::ftruncate, ::renameat,
                              ::linkat, ::close,  ::memfd_create, ::dup2,      ::tcsetattr};
OsCalls os_calls = system_calls;

}  // namespace vexlor
