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

}  // namespace vexlor
