/*
 * Fills the console with a known pattern and turns its cells back into text that tests can
 * compare. The readers fetch code page 437 bytes and attributes cell by cell, from the live
 * console or a given screen state, and convert the characters to UTF-8. Columns and rows count
 * from 1 and both ends of a range are included.
 */
#include "support/screen_dump.h"

#include <cstdio>

#include "screen/console.h"
#include "screen/cp437.h"

namespace vexlor::testing {

// Characters run from '!' to 'z' and attributes stay below 0x80. Cell (1, 1) gets '!' + 10, which
// is '+', with attribute 6. One column on adds 7 to the character and 1 to the attribute before
// wrapping, so a shifted cell shows up in a comparison.
void paint_screen(std::uint8_t attribute, int cursor_col, int cursor_row) {
    for (int row = 1; row <= screen_rows; ++row) {
        for (int col = 1; col <= screen_cols; ++col) {
            put_cell(col, row, static_cast<std::uint8_t>('!' + (col * 7 + row * 3) % 90),
                     static_cast<std::uint8_t>((col + row * 5) % 0x80));
        }
    }
    textattr(attribute);
    gotoxy(cursor_col, cursor_row);
}

// The result can hold more bytes than columns, since one code may become several UTF-8 bytes.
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
            // Two digits per cell match the character and blank above: 'A' in 0x1F gives "A |"
            // over "1F|".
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
            // Any dots win over the cell's character code, so a Braille pattern is drawn in its
            // place.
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
        // The blank goes in before every value but the first, as in "07 1F".
        if (!out.empty()) out += ' ';
        out += hex;
    }
    return out;
}

}  // namespace vexlor::testing
