#pragma once
// The scripted terminal with a hook that records the screen each time a key is awaited,
// so a test can look at a pop-up that is gone by the time the call returns.

#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/headless_terminal.h"

namespace vexlor::testing {

struct Snapshot {
    ScreenState screen;

    // The character bytes (code page 437) of row `row`, columns left..right.
    std::string text(int row, int left = 1, int right = screen_cols) const;
    std::uint8_t attr(int col, int row) const;
};

class SnapshotTerminal : public HeadlessTerminal {
public:
    SnapshotTerminal() {
        at_key = [this](const ScreenState& screen) { snapshots.push_back({screen}); };
    }
    SnapshotTerminal(const SnapshotTerminal&) = delete;  // the hook holds `this`
    SnapshotTerminal& operator=(const SnapshotTerminal&) = delete;
    std::vector<Snapshot> snapshots;
};

// Resets the console and installs a fresh SnapshotTerminal.
SnapshotTerminal& use_snapshot_terminal();

// The text of the one-line notice box on row 12 of the one screen shown while a call
// waited for its key: what stands between the box's two sides and their blanks, in code
// page 437. "(N screens)" when not exactly one screen was shown, "(no notice)" when the
// row holds no box.
std::string notice_of(const SnapshotTerminal& keys);

}  // namespace vexlor::testing
