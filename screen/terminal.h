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

// The ordinary key codes the program acts on. The terminal itself takes Ctrl-L (repaint)
// and Ctrl-Z (suspend) wherever a key is awaited; they never reach the program.
namespace key {
constexpr std::uint8_t backspace = 8, tab = 9, ctrl_l = 12, enter = 13, ctrl_z = 26, escape = 27;
}  // namespace key

// PC scan codes of the extended keys the terminal reports (Ctrl-@ comes as scan code 3).
namespace scan {
constexpr std::uint8_t ctrl_at = 3;
constexpr std::uint8_t shift_tab = 15;
constexpr std::uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68;
constexpr std::uint8_t home = 71, up = 72, page_up = 73, left = 75, right = 77, end = 79;
constexpr std::uint8_t down = 80, page_down = 81, insert = 82, del = 83;
}  // namespace scan

// What a terminal offers beyond the console's 80 x 25 cells: how many columns and rows
// of cells it shows (rows counted from the console's first, so a terminal of 24 rows,
// which leaves row 1 out, counts 25), and whether it can show Braille patterns.
struct TerminalShape {
    int cols = 80;
    int rows = 25;
    bool braille = true;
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
    // Its size and character set now; never smaller than 80 x 25.
    virtual TerminalShape shape() const { return {}; }
};

// Makes the terminal that the console opens the first time it has to wait for a key.
// Returns nullptr when no terminal can be set up; the maker has then said why on stderr.
using TerminalFactory = std::unique_ptr<Terminal> (*)();

}  // namespace vexlor
