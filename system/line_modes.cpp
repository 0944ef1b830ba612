#include "system/line_modes.h"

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
    modes.c_cc[VTIME] = static_cast<cc_t>(tenths);
    return set_line_modes(fd, modes);
}

}  // namespace vexlor
