#include "support/key_snapshots.h"

namespace vexlor::testing {
namespace {

std::size_t offset_of(int col, int row) {
    return (static_cast<std::size_t>(row - 1) * screen_cols + static_cast<std::size_t>(col - 1)) * 2;
}

}  // namespace

std::string Snapshot::text(int row, int left, int right) const {
    std::string out;
    for (int col = left; col <= right; ++col) out += static_cast<char>(screen.cells[offset_of(col, row)]);
    return out;
}

std::uint8_t Snapshot::attr(int col, int row) const { return screen.cells[offset_of(col, row) + 1]; }

KeyEvent SnapshotTerminal::read_key(const ScreenState& screen) {
    snapshots.push_back({screen});
    return HeadlessTerminal::read_key(screen);
}

SnapshotTerminal& use_snapshot_terminal() { return use_headless_terminal<SnapshotTerminal>(); }

}  // namespace vexlor::testing
