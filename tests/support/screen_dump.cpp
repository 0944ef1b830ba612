#include "support/screen_dump.h"

#include <cstdio>

#include "screen/console.h"
#include "screen/cp437.h"

namespace vexlor::testing {
namespace {

std::string utf8_of(char32_t c) {
    std::string out;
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
    return out;
}

}  // namespace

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

std::string screen_picture(const ScreenState& screen, int left, int top, int right, int bottom) {
    std::string picture = "\n";
    for (int row = top; row <= bottom; ++row) {
        std::string text, attrs;
        for (int col = left; col <= right; ++col) {
            text += cp437_to_utf8(std::string(1, static_cast<char>(screen.char_at(col, row)))) + " ";
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", screen.attr_at(col, row));
            attrs += hex;
        }
        picture += text + "|\n" + attrs + "|\n";
    }
    return picture;
}

std::string shown_picture(const ScreenState& screen, int left, int top, int right, int bottom) {
    std::string picture = "\n";
    for (int row = top; row <= bottom; ++row) {
        std::string text, attrs;
        for (int col = left; col <= right; ++col) {
            const CanvasCell cell = screen.shown_at(col, row);
            text += cell.dots != 0 ? utf8_of(braille_char(cell.dots))
                                   : cp437_to_utf8(std::string(1, static_cast<char>(cell.code)));
            text += " ";
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", cell.attr);
            attrs += hex;
        }
        picture += text + "|\n" + attrs + "|\n";
    }
    return picture;
}

std::string screen_picture(int left, int top, int right, int bottom) {
    return screen_picture(screen_state(), left, top, right, bottom);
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
