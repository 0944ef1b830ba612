#pragma once
// One line of a key list: plain data that the key tables, the key-list pop-up, the hint
// row and the command line's help share; and the rules that make lists and hints of them.

#include <string>
#include <vector>

namespace vexlor {

// The key's name ("F3", "G g") and what it does. An entry that belongs in a hint row
// carries its few words there ("/ find") and its place among them (1 first); 0 leaves
// it out.
struct KeyHelp {
    std::string keys;
    std::string description;
    std::string hint = {};
    int hint_place = 0;
};

// Keys that do the same thing, next to each other in a table, as one line: their names
// joined by `joiner` ("N n", "N, n"), the hint of the first one that has one.
std::vector<KeyHelp> grouped_keys(const std::vector<KeyHelp>& keys, const std::string& joiner);

// The hints of `lines` in the order of their places, two blanks apart; a hint that would
// take the text past `width` characters is left out.
std::string key_hints(const std::vector<KeyHelp>& lines, std::size_t width);

// A row below the screen: `left` (cut to leave two blanks) and `right` at the right end,
// exactly `width` characters.
std::string status_row(const std::string& left, const std::string& right, std::size_t width = 80);

}  // namespace vexlor
