/*
 * Changes and compares terminal settings by descriptor, both setters sharing one retry loop.
 */
#include "system/line_modes.h"

#include <sys/stat.h>

#include <cerrno>

#include "system/os_calls.h"
#include "system/stop_signals.h"

namespace vexlor {

bool set_line_modes(int fd, const termios& modes) {
    for (;;) {
        if (os_calls.tcsetattr(fd, TCSADRAIN, &modes) == 0) return true;
        if (errno != EINTR || stop_requested()) return false;
    }
}

bool time_out_reads(int fd, int tenths) {
    termios modes{};
    if (tcgetattr(fd, &modes) != 0) return false;
    modes.c_cc[VMIN] = 0;
    // Must fit cc_t, so at most 255; it counts only while canonical mode is off.
    modes.c_cc[VTIME] = static_cast<cc_t>(tenths);
    return set_line_modes(fd, modes);
}

bool same_terminal(int one, int other) {
    struct stat a {}, b {};
    // st_rdev identifies the device itself, whereas st_dev is the file system holding its node.
    return fstat(one, &a) == 0 && fstat(other, &b) == 0 && S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode) &&
           a.st_rdev == b.st_rdev;
}

}  // namespace vexlor
