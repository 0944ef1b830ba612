#pragma once
// The keys the README names, written out by hand (the man page's own list is in
// man_page_test.cpp). Tests hold the program's key tables against these lists, not
// against the tables themselves, so a key that goes missing from a table fails a test.

#include <cctype>
#include <string>
#include <vector>

namespace vexlor::testing {

// The browser's keys, as the README's key table names them; a letter stands for itself
// in capitals and small letters alike.
inline const std::vector<std::string> browser_key_names = {
    "Up", "Down", "PgUp", "PgDn", "Home", "End", "G", "/", "F3", "L", "Enter", "T", "I", "M", "N",
    "Delete", "U", "S", "R", "P", "W", "F1", "?", "h", "Escape", "q", "Ctrl-L", "Ctrl-Z",
};

// The known-ships list's keys as the list's own key list (? there) names them: move the
// bar, go to a ship or go back, the seven orders, the race filters, the filters (L by
// relation), the intercept planner.
inline const std::vector<std::string> list_key_names = {
    "Up", "Down", "PgUp", "PgDn", "Home", "End", "Enter", "Esc", "N", "R", "H", "S", "T", "D", "E",
    "1-9", "A", "B", "0", "V", "F", "J", "C", "W", "G", "O", "M", "L", "I", "?",
};

// The keys that scroll the track window; any other key closes it.
inline const std::vector<std::string> track_scroll_key_names = {"Up", "Down", "PgUp", "PgDn", "Home", "End"};

// `names` with each single letter also in its other case, as the key tables label them.
inline std::vector<std::string> in_both_cases(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& name : names) {
        out.push_back(name);
        const auto c = static_cast<unsigned char>(name[0]);
        if (name.size() != 1 || !std::isalpha(c)) continue;
        out.push_back(std::string(1, static_cast<char>(std::isupper(c) ? std::tolower(c) : std::toupper(c))));
    }
    return out;
}

}  // namespace vexlor::testing
