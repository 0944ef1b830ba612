/*
 * Builds JSON string and number tokens that can also sit inside an HTML element; text from files
 * is converted from code page 437 to UTF-8 first, then takes the same escaping.
 */
#include "reports/json_text.h"

#include <cmath>
#include <cstdio>

#include "screen/cp437.h"

namespace vexlor::json {

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // U+2028 and U+2029 are E2 80 A8 and E2 80 A9 in UTF-8.
        if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Together with the loop's own increment this passes all three bytes.
            i += 2;
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // Without this, a closing tag in the text could end the surrounding element; a JSON
            // parser restores the character.
            case '<': out += "\\u003c"; break;
            case '>': out += "\\u003e"; break;
            case '&': out += "\\u0026"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

std::string file_text(std::string_view cp437) { return quoted(cp437_to_utf8(cp437)); }

std::string number(double value, int decimals) {
    // JSON has no token for NaN or infinity.
    if (!std::isfinite(value)) return "0";
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // Without a point, trimming would turn 100 into 1; with one, 2.50 becomes 2.5 and 3.00 becomes
    // 3.
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    // -0.001 at two decimals trims to -0.
    return s == "-0" ? "0" : s;
}

}  // namespace vexlor::json
