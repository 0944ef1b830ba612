#pragma once
// Code page 437: the character set of the cell buffer.

#include <cstdint>
#include <string>
#include <string_view>

namespace vexlor {

// The Unicode character that shows code page 437 code `code` on a terminal.
// Codes 1 to 31 and 127 map to their code page 437 glyphs (smileys, arrows, ...)
// and 0 to a space, so no code ever reaches the terminal as a control byte.
char32_t cp437_to_unicode(std::uint8_t code);

// Code page 437 text as UTF-8, every byte as its glyph: for text written to files that
// other programs show (browsers, text viewers).
std::string cp437_to_utf8(std::string_view text);

}  // namespace vexlor
