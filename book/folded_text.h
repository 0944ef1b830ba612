#pragma once
// Texts compared without regard to case, as the search and the list's name orders do.
// Only A..Z fold to a..z: every other code page 437 byte stands as it is, whatever the
// locale, so a search finds the same ships on every system.

#include <algorithm>
#include <string_view>

namespace vexlor {

constexpr int folded(char ch) {
    const auto code = static_cast<unsigned char>(ch);
    return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
}

// Whether `needle` lies anywhere in `haystack`; an empty needle lies in every text.
inline bool contains_folded(std::string_view haystack, std::string_view needle) {
    return needle.empty() || std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                         [](char a, char b) { return folded(a) == folded(b); }) != haystack.end();
}

// Negative, 0 or positive as `a` sorts before, with or after `b`; a text sorts before
// every longer text it begins.
inline int compare_folded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = folded(a[i]), cb = folded(b[i]);
        if (ca != cb) return ca - cb;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace vexlor
