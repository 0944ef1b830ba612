#pragma once
// The terminal's line modes (echo, line editing, signals from keys) set from a saved copy:
// the shell's before a stop, the program's own again after it.

#include <termios.h>

namespace vexlor {

// Sets `fd`'s line modes to `modes` once the output already written has gone out
// (TCSADRAIN), so that nothing on its way is taken in the wrong modes. A wait that a
// signal interrupts (a resize, say) is taken up again, unless the program has been asked
// to end meanwhile. False when the system refused the modes (a terminal that is gone).
bool set_line_modes(int fd, const termios& modes);

// Makes a read of `fd` wait at most `tenths` of a second for a first byte and return
// what has come by then, so that a wait for a key is one read, not a poll and a read, and
// yet never waits on past a signal that came just before it (VMIN 0, VTIME). False when
// the modes cannot be read or set: reads then wait as before.
bool time_out_reads(int fd, int tenths);

// Whether two descriptors are one terminal: line modes put back on one are then the
// other's too.
bool same_terminal(int one, int other);

}  // namespace vexlor
