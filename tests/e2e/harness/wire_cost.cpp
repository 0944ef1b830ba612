/*
 * Measures what a program sends to its terminal for one action at a time. A frame is a flat copy
 * of the emulator's cells; comparing the one kept from the last action with the one now gives the
 * cells and rows that changed, while the bytes come from the tail of the terminal's recorded
 * output. The session keeps the latest frame between calls, so start() has to come first, then the
 * steps in order, then quit().
 */
#include "harness/wire_cost.h"

#include <algorithm>

namespace e2e {
namespace {

// Cells as the player sees them: a blank shows its background only.
bool same_cell(const Cell& a, const Cell& b) {
    // The foreground and bold of a space are left out: a red space on blue equals a green one on
    // blue.
    if (a.ch == U' ' && b.ch == U' ') return a.bg == b.bg;
    return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold;
}

}  // namespace

Frame frame_of(const Emulator& screen) {
    Frame frame;
    // The emulator counts columns and rows from 1, the frame from 0, row after row: on 80 columns,
    // column 3 of row 2 lands at index 82.
    for (int row = 1; row <= screen.rows(); ++row)
        for (int col = 1; col <= screen.cols(); ++col) frame.push_back(screen.cell(col, row));
    return frame;
}

// Frames of different lengths compare unequal, as both ends are given.
bool same_frame(const Frame& a, const Frame& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_cell); }

Change change_between(const Frame& before, const Frame& after, int cols) {
    Change change;
    // The row count comes from `before` alone, so `after` must hold at least as many cells: 2000
    // cells at 80 columns make 25 rows.
    const int rows = static_cast<int>(before.size()) / cols;
    for (int row = 0; row < rows; ++row) {
        int in_row = 0;
        for (int col = 0; col < cols; ++col) {
            const auto at = static_cast<std::size_t>(row * cols + col);
            if (!same_cell(before[at], after[at])) ++in_row;
        }
        change.cells += in_row;
        // A row counts once however many of its cells differ: three changed cells in one row and
        // one in another give 4 cells, 2 rows.
        change.rows += in_row > 0 ? 1 : 0;
    }
    return change;
}

bool erases_screen(std::string_view bytes) {
    // ED 0 erases from the cursor on, so it counts only directly after the move to the home
    // position.
    return bytes.find("\x1b[2J") != std::string_view::npos || bytes.find("\x1b[H\x1b[J") != std::string_view::npos;
}

const std::vector<Step>& measured_steps() {
    // The order matters: each step acts on the screen the one before it left, so a pop-up's
    // closing step must follow its opening one.
    static const std::vector<Step> steps = {
        {.name = "bar down", .key = Key::down, .budget = 240},
        {.name = "bar up", .key = Key::up, .budget = 240},
        {.name = "page turn", .key = Key::page_down, .budget = 850},
        {.name = "page back", .key = Key::page_up, .budget = 850},
        {.name = "detail window open", .key = Key::enter, .budget = 1700},
        {.name = "detail window close", .text = " ", .budget = 2100},
        {.name = "help open", .key = Key::f1, .budget = 700},
        {.name = "help close", .text = " ", .budget = 450},
        {.name = "summary: race prompt", .text = "s", .budget = 300},
        {.name = "summary: fleet shown", .text = "5", .budget = 1300},
        {.name = "summary close", .text = " ", .budget = 2100},
        // The map over all 500 ships: opening and zooming redraw most of it (a frame of
        // the map, each Braille cell three bytes); a move of the selection at the same
        // zoom sends only the cells that changed; Escape gives the page back for less
        // than its first frame.
        {.name = "map open", .text = "M", .budget = 4400},
        {.name = "map selection move", .key = Key::right, .budget = 160},
        {.name = "map next ship", .key = Key::tab, .budget = 180},
        {.name = "map zoom in", .text = "+", .budget = 3500},
        {.name = "map zoomed selection move", .key = Key::left, .budget = 270},
        {.name = "map detail window open", .key = Key::enter, .budget = 1800},
        {.name = "map detail window close", .text = " ", .budget = 2450},
        {.name = "map close", .key = Key::escape, .budget = first_frame_budget},
        {.name = "list open", .text = "l", .budget = 2000},
        {.name = "list: bar move", .key = Key::down, .budget = 200},
        {.name = "list: re-sort by race", .text = "r", .budget = 80},
        {.name = "list close", .key = Key::escape, .budget = 3550},
        {.name = "track window open", .text = "t", .budget = 1100},
        {.name = "track window close", .text = " ", .budget = 2900},
        {.name = "notice (nothing to undo)", .text = "u", .budget = 200},
        {.name = "notice close", .text = " ", .budget = 100},
        {.name = "prompt open (G)", .text = "g", .budget = 210},
        {.name = "prompt: one character", .text = "1", .budget = 8},
        {.name = "prompt: another", .text = "2", .budget = 8},
        {.name = "prompt: backspace", .key = Key::backspace, .budget = 8},
        {.name = "prompt close", .key = Key::escape, .budget = 100},
    };
    return steps;
}

Cost CostedSession::start() {
    Cost first{.name = "first frame", .budget = first_frame_budget};
    first.settled = terminal_.settle();
    first.sent = terminal_.output();
    first.repaint = erases_screen(first.sent);
    frame_ = frame_of(terminal_.screen());
    // An untouched emulator of the same size stands for the screen before the program drew, so
    // both frames have equal lengths.
    const Emulator blank(terminal_.screen().cols(), terminal_.screen().rows());
    first.before = frame_of(blank);
    first.change = change_between(first.before, frame_, terminal_.screen().cols());
    first.after = frame_;
    first.cursor = terminal_.cursor();
    return first;
}

Cost CostedSession::step(const Step& step) {
    // Taken before anything is sent: the output only grows, so what lies past this point belongs
    // to this step. From 3000 bytes to 3160, `sent` is the last 160.
    const std::size_t from = terminal_.bytes_received();
    if (step.key) terminal_.send_key(*step.key);
    if (!step.text.empty()) terminal_.send(step.text);
    Cost cost{.name = step.name, .budget = step.budget};
    // Settling is also what reads the pty and feeds the emulator, so the output and the screen are
    // looked at only after it.
    cost.settled = terminal_.settle();
    cost.sent = terminal_.output().substr(from);
    cost.offset = from;
    const Frame now = frame_of(terminal_.screen());
    cost.before = frame_;
    cost.after = now;
    cost.cursor = terminal_.cursor();
    cost.change = change_between(frame_, now, terminal_.screen().cols());
    cost.repaint = erases_screen(cost.sent);
    // Moved on last, since the change above is counted against the previous frame.
    frame_ = now;
    return cost;
}

bool CostedSession::quit() {
    terminal_.send_key(Key::escape);
    const auto exit = terminal_.wait_exit();
    // A program killed at the bound gives no exit, and one ended by a signal keeps code -1, so
    // both return false.
    return exit && exit->code == 0;
}

}  // namespace e2e
