#include "support/key_snapshots.h"

namespace vexlor::testing {
std::string Snapshot::text(int row, int left, int right) const {
    std::string out;
    for (int col = left; col <= right; ++col) out += static_cast<char>(screen.char_at(col, row));
    return out;
}

std::uint8_t Snapshot::attr(int col, int row) const { return screen.attr_at(col, row); }

SnapshotTerminal& use_snapshot_terminal() { return use_headless_terminal<SnapshotTerminal>(); }

}  // namespace vexlor::testing
