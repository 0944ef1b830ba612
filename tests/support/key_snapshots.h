#pragma once
// A scripted terminal that also records the screen each time a key is awaited, so a
// test can look at a pop-up that is gone by the time the call returns.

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
    KeyEvent read_key(const ScreenState& screen) override;
    std::vector<Snapshot> snapshots;
};

// Resets the console and installs a fresh SnapshotTerminal.
SnapshotTerminal& use_snapshot_terminal();

}  // namespace vexlor::testing
