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

// The code (32..126, 128..255) whose glyph is `ch`, or -1 when the page has no such
// printable character. The glyphs that stand for control codes are not looked up.
int cp437_code_of(char32_t ch);

// The code of a typed character: a printable character of the page (the glyphs of
// codes 32 to 254 but 127), or -1. The glyphs that stand for control codes (an arrow for
// Escape, a note for Enter) and characters the page has no form for type nothing.
int cp437_of_typed(char32_t ch);

// For a terminal that cannot show Unicode. The VT100 line-drawing character (the index
// into curses' alternate character set: 'q' horizontal, 'x' vertical, 'l' 'k' 'm' 'j'
// corners, 't' 'u' 'v' 'w' 'n' tees and cross) that draws a box glyph best, double
// lines as single ones; 0 for a code that is no line.
char cp437_line_drawing(std::uint8_t code);
// The printable ASCII character (32..126) nearest to a code's glyph: letters without
// their accents, '?' where nothing is near.
char cp437_to_ascii(std::uint8_t code);

// The UTF-8 bytes of `ch` (at most 4) into `out`; their number.
int utf8_encode(char32_t ch, char* out);
// The UTF-8 form of `ch`.
std::string utf8_of(char32_t ch);

// Code page 437 text as UTF-8, every byte as its glyph: for text written to files that
// other programs show (browsers, text viewers).
std::string cp437_to_utf8(std::string_view text);

}  // namespace vexlor
