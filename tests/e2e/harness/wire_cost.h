#pragma once
// What each action of a session costs on the terminal: the bytes the program sends for
// it, the cells that change on the screen a player sees, the rows they lie in, and
// whether the bytes erase the whole screen. The byte budgets (a test: bytes are the
// same on every run for one terminal description) and the terminal figures (a
// benchmark, with the times) measure the same session through this.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/terminal.h"

namespace e2e {

// Every cell of the emulator's screen.
using Frame = std::vector<Cell>;
Frame frame_of(const Emulator& screen);
// Whether two frames look the same to the player (a blank shows its background only).
bool same_frame(const Frame& a, const Frame& b);

struct Change {
    int cells = 0;
    int rows = 0;
};
Change change_between(const Frame& before, const Frame& after, int cols);

// Whether the bytes erase the whole screen (ED 2, or ED 0 from the home position, the
// two ways curses clears), which is a full repaint whatever else they hold.
bool erases_screen(std::string_view bytes);

// Most bytes of the first complete frame.
inline constexpr long first_frame_budget = 3600;
// Most bytes of a complete frame of the star map on 80 x 25 (Braille cells take three
// bytes each).
inline constexpr long map_frame_budget = 8000;

// One action of the measured session: a key, or text typed; `budget` is the most bytes
// it may send, 0 for none.
struct Step {
    std::string name{};
    std::optional<Key> key{};
    std::string text{};
    long budget = 0;
};

// The actions after the first frame on the full game's book: each of the page view's
// moves and each pop-up, opened and closed. Ends on the page it started on.
const std::vector<Step>& measured_steps();

struct Cost {
    std::string name{};
    std::string sent{};  // the bytes themselves
    Change change{};
    bool repaint = false;
    bool settled = true;  // false when the output did not come to rest
    long budget = 0;
    std::size_t offset = 0;  // where `sent` starts in all the program wrote
    Frame before{};          // the screen before the action and after it
    Frame after{};
    Cursor cursor{};  // the cursor after it

    bool within_budget() const { return budget == 0 || static_cast<long>(sent.size()) <= budget; }
};

// A program on a terminal whose actions are measured one by one.
class CostedSession {
public:
    explicit CostedSession(const Launch& launch) : terminal_(launch) {}

    // The first complete frame (its change counted from a blank screen).
    Cost start();
    Cost step(const Step& step);
    // Escape, and whether the program then ended by itself with status 0.
    bool quit();

    const Terminal& terminal() const { return terminal_; }

private:
    Terminal terminal_;
    Frame frame_;
};

}  // namespace e2e
