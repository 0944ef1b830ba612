/*
 * Turns key tables into display text: neighbouring entries are merged into lines, and hints and
 * rows are fitted to a width counted in bytes.
 */
#include "screen/key_help.h"

#include <algorithm>

namespace vexlor {

std::vector<KeyHelp> grouped_keys(const std::vector<KeyHelp>& keys, const std::string& joiner) {
    std::vector<KeyHelp> lines;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Only the entry just before is compared, so equal descriptions further apart stay
        // separate lines.
        if (i == 0 || keys[i].description != keys[i - 1].description) {
            lines.push_back(keys[i]);
            continue;
        }
        KeyHelp& line = lines.back();
        line.keys += joiner + keys[i].keys;
        if (line.hint_place == 0) line.hint = keys[i].hint, line.hint_place = keys[i].hint_place;
    }
    return lines;
}

std::string key_hints(const std::vector<KeyHelp>& lines, std::size_t width) {
    std::vector<const KeyHelp*> hinted;
    for (const KeyHelp& line : lines) {
        if (line.hint_place > 0 && !line.hint.empty()) hinted.push_back(&line);
    }
    std::stable_sort(hinted.begin(), hinted.end(), [](const KeyHelp* a, const KeyHelp* b) { return a->hint_place < b->hint_place; });
    std::string text;
    for (const KeyHelp* line : hinted) {
        const std::string next = text.empty() ? line->hint : text + "  " + line->hint;
        // A hint that does not fit is skipped, and later ones are still tried: at width 10,
        // lengths 6, 5 and 2 keep the first and third (6 + 2 + 2).
        if (next.size() <= width) text = next;
    }
    return text;
}

std::string status_row(const std::string& left, const std::string& right, std::size_t width) {
    const std::size_t room = right.size() < width ? width - right.size() : 0;
    // With width 80 and a `right` of 10, room is 70: `left` is cut to 68 and padded to 70.
    std::string row = left.substr(0, room >= 2 ? room - 2 : 0);
    row.resize(room, ' ');
    return (row + right).substr(0, width);
}

}  // namespace vexlor
