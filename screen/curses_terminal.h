#pragma once
// The real terminal, on ncursesw.

#include <memory>

#include "screen/terminal.h"

namespace vexlor {

// Sets up the terminal for the full screen (raw keys, no echo, colours). Returns null,
// after a message on stderr, when standard input or output is not a terminal or curses
// cannot drive it.
std::unique_ptr<Terminal> make_curses_terminal();

}  // namespace vexlor
