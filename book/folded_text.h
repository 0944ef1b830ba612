#pragma once
// Texts compared without regard to case, as the search and every sort of the list do.
// The capitals of code page 437 fold to their small letters: A..Z, and the accented
// pairs the page holds (Ç ç, Ü ü, É é, Ä ä, Å å, Æ æ, Ö ö, Ñ ñ). Every other byte stands
// as it is, whatever the locale, so a search finds the same ships on every system.

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace vexlor {

// The small letter of a code page 437 capital that has one; any other code as it is.
constexpr int folded(std::uint8_t code) {
    if (code >= 'A' && code <= 'Z') return code + ('a' - 'A');
    switch (code) {
    case 0x80: return 0x87;  // Ç ç
    case 0x9A: return 0x81;  // Ü ü
    case 0x90: return 0x82;  // É é
    case 0x8E: return 0x84;  // Ä ä
    case 0x8F: return 0x86;  // Å å
    case 0x92: return 0x91;  // Æ æ
    case 0x99: return 0x94;  // Ö ö
    case 0xA5: return 0xA4;  // Ñ ñ
    default: return code;
    }
}
constexpr int folded(char ch) { return folded(static_cast<std::uint8_t>(ch)); }

// Whether two codes are the same letter, capital or small.
constexpr bool same_folded(int a, int b) {
    return folded(static_cast<std::uint8_t>(a)) == folded(static_cast<std::uint8_t>(b));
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
