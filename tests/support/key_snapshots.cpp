/*
 * Reads recorded screens back as text and attributes, and cuts a notice's words out of its box.
 */
#include "support/key_snapshots.h"

namespace vexlor::testing {
std::string Snapshot::text(int row, int left, int right) const {
    std::string out;
    for (int col = left; col <= right; ++col) out += static_cast<char>(screen.char_at(col, row));
    return out;
}

std::uint8_t Snapshot::attr(int col, int row) const { return screen.attr_at(col, row); }

SnapshotTerminal& use_snapshot_terminal() { return use_headless_terminal<SnapshotTerminal>(); }

std::string notice_of(const SnapshotTerminal& keys) {
    if (keys.snapshots.size() != 1) return "(" + std::to_string(keys.snapshots.size()) + " screens)";
    const std::string row = keys.snapshots[0].text(12);
    const std::size_t left = row.find('\xB3');
    const std::size_t right = row.rfind('\xB3');
    if (left == std::string::npos || right <= left + 2) return "(no notice)";
    // With the sides at 10 and 20 this takes the 7 bytes from 12 to 18; sides closer than three
    // apart would make the length negative, so they are turned away above.
    return row.substr(left + 2, right - left - 3);
}

}  // namespace vexlor::testing
