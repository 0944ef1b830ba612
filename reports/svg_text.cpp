/*
 * Turns numbers and texts into strings that can stand in SVG attributes and content.
 */
#include "reports/svg_text.h"

#include <cstdio>

#include "screen/cp437.h"

namespace vexlor::svg {

std::string num(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string s = text;
    // "%.5f" writes a decimal point, which stops the trimming: 1200 goes from "1200.00000" to
    // "1200." and then "1200".
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.000001 has been trimmed to "-0" here.
    return s == "-0" ? "0" : s;
}

std::string precise(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string file_text(std::string_view cp437) { return escaped(cp437_to_utf8(cp437)); }

}  // namespace vexlor::svg
