#include "support/screen_dump.h"

#include <cstdio>

#include "screen/console.h"
#include "screen/cp437.h"

namespace vexlor::testing {
std::string row_text(int row, int left, int right) {
    std::string bytes;
    for (int col = left; col <= right; ++col) bytes += static_cast<char>(cell_char(col, row));
    return cp437_to_utf8(bytes);
}

std::string screen_text(int top, int bottom) {
    std::string out;
    for (int row = top; row <= bottom; ++row) out += row_text(row) + "\n";
    return out;
}

std::string row_attrs(int row, int left, int right) {
    std::string out;
    for (int col = left; col <= right; ++col) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", cell_attr(col, row));
        if (!out.empty()) out += ' ';
        out += hex;
    }
    return out;
}

}  // namespace vexlor::testing
