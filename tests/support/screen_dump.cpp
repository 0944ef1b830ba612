#include "support/screen_dump.h"

#include <cstdio>

#include "screen/console.h"
#include "screen/cp437.h"

namespace vexlor::testing {
namespace {

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string row_text(int row, int left, int right) {
    std::string out;
    for (int col = left; col <= right; ++col) append_utf8(out, cp437_to_unicode(cell_char(col, row)));
    return out;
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
