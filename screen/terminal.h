#pragma once
// The seam between the console and whatever shows it: a real terminal or a test script.

#include <cstdint>
#include <memory>

namespace vexlor {

struct ScreenState;

// One key as the console sees it: an ordinary code, an extended key (PC scan code),
// or the news that no key will ever come again (terminal gone, or asked to stop).
struct KeyEvent {
    enum class Kind { plain, extended, closed };
    Kind kind = Kind::closed;
    std::uint8_t code = 0;
};

class Terminal {
public:
    virtual ~Terminal() = default;
    // Makes the terminal show `screen` (cells, cursor position and shape).
    virtual void present(const ScreenState& screen) = 0;
    // Waits for the next key; the screen has been presented before the call.
    virtual KeyEvent read_key(const ScreenState& screen) = 0;
    // Puts the terminal back as it was found. Safe to call more than once.
    virtual void shutdown() = 0;
};

// Makes the terminal that the console opens the first time it has to wait for a key.
// Returns nullptr when no terminal can be set up; the maker has then said why on stderr.
using TerminalFactory = std::unique_ptr<Terminal> (*)();

}  // namespace vexlor
