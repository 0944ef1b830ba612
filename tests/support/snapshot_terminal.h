#pragma once
// A scripted terminal that also keeps a copy of the screen as it stood each time a key
// was awaited, for checking what a modal screen showed while it waited.

#include <memory>
#include <vector>

#include "screen/console.h"
#include "screen/headless_terminal.h"

namespace vexlor::testing {

class SnapshotTerminal : public HeadlessTerminal {
public:
    KeyEvent read_key(const ScreenState& screen) override {
        shown.push_back(screen);
        return HeadlessTerminal::read_key(screen);
    }
    std::vector<ScreenState> shown;
};

// Like use_headless_terminal, with a SnapshotTerminal.
inline SnapshotTerminal& use_snapshot_terminal() {
    auto owned = std::make_unique<SnapshotTerminal>();
    SnapshotTerminal& terminal = *owned;
    reset_console();
    set_terminal(std::move(owned));
    return terminal;
}

}  // namespace vexlor::testing
