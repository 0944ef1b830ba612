#include "screen/system_text.h"

#include <cstdint>

#include "screen/cp437.h"

namespace vexlor {
namespace {

// The code page 437 code whose glyph is `ch` (decoded from a sequence of two or more
// bytes), or '?'. Such a sequence for an ASCII character is an overlong form, not UTF-8.
char code_of(char32_t ch) {
    const int code = ch < 0x80 ? -1 : cp437_code_of(ch);
    return code < 0 ? '?' : static_cast<char>(code);
}

// The length of the UTF-8 sequence that `lead` begins, or 0 for a byte that begins none.
std::size_t sequence_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string system_text_for_screen(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            shown += static_cast<char>(lead);
            ++i;
            continue;
        }
        const std::size_t length = sequence_length(lead);
        char32_t ch = length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
        std::size_t k = 1;
        for (; length != 0 && k < length && i + k < text.size(); ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) break;
            ch = (ch << 6) | (next & 0x3Fu);
        }
        if (length == 0 || k < length) {
            shown += '?';  // not UTF-8: one mark for the byte, and go on after it
            ++i;
            continue;
        }
        shown += code_of(ch);
        i += length;
    }
    return shown;
}

}  // namespace vexlor
