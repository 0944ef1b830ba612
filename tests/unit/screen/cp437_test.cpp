// The code page 437 rules of the terminal: which typed characters are keys, and how a
// glyph is shown on a terminal that has no Unicode.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screen/cp437.h"

namespace vexlor {
namespace {

bool printable_code(int code) { return code >= 32 && code <= 254 && code != 127; }

// Every code's own glyph types that code exactly when it is printable: the glyphs of
// the control codes (0 to 31, 127) and of 255 type nothing.
TEST(Cp437Typed, EveryGlyphTypesItsCodeOnlyWhenPrintable) {
    for (int code = 1; code < 256; ++code) {
        const char32_t glyph = cp437_to_unicode(static_cast<std::uint8_t>(code));
        EXPECT_EQ(cp437_of_typed(glyph), printable_code(code) ? code : -1) << "code " << code;
    }
}

TEST(Cp437Typed, CharactersOutsideThePageTypeNothing) {
    struct Case {
        const char* name;
        char32_t ch;
        int code;
    };
    for (const Case c : {Case{"e acute", U'\u00E9', 0x82}, {"space", U' ', 32}, {"tilde", U'~', 126},
                         {"escape", U'\x1b', -1}, {"delete", U'\x7f', -1}, {"euro", U'\u20AC', -1},
                         {"c1 control", U'\u009B', -1}, {"emoji", U'\U0001F680', -1},
                         {"a tilde", U'\u00C3', -1}}) {
        EXPECT_EQ(cp437_of_typed(c.ch), c.code) << c.name;
    }
}

// On an 8-bit terminal: every glyph of the page goes out as printable ASCII or as a
// line of the terminal's own line-drawing set, never as a byte of 128 or more.
TEST(Cp437Ascii, EveryCodeHasAPrintableAsciiForm) {
    for (int code = 0; code < 256; ++code) {
        const char ascii = cp437_to_ascii(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(ascii >= 32 && ascii <= 126) << "code " << code;
        const char line = cp437_line_drawing(static_cast<std::uint8_t>(code));
        if (line != 0) {
            EXPECT_NE(std::strchr("qxlkmjtuvwna", line), nullptr) << "code " << code;
        }
    }
}

TEST(Cp437Ascii, NearestForms) {
    struct Case {
        std::uint8_t code;
        char ascii;
        char line;  // 0: not a line
    };
    for (const Case c : {Case{'A', 'A', 0}, {0x00, ' ', 0},  {0x82, 'e', 0},   {0x9A, 'U', 0},   {0x1B, '<', 0},
                         {0x18, '^', 0},    {0x19, 'v', 0},  {0x7F, '?', 0},   {0x01, '?', 0},   {0xE3, 'p', 0},
                         {0xFF, ' ', 0},    {0xDB, '#', 0},  {0xB3, '|', 'x'}, {0xBA, '|', 'x'}, {0xC4, '-', 'q'},
                         {0xCD, '-', 'q'},  {0xD5, '+', 'l'}, {0xB8, '+', 'k'}, {0xD4, '+', 'm'}, {0xBE, '+', 'j'},
                         {0xC6, '+', 't'},  {0xB5, '+', 'u'}, {0xD1, '+', 'w'}, {0xCF, '+', 'v'}, {0xD8, '+', 'n'},
                         {0xC5, '+', 'n'},  {0xDA, '+', 'l'}, {0xD9, '+', 'j'}, {0xB1, '#', 'a'}}) {
        EXPECT_EQ(cp437_to_ascii(c.code), c.ascii) << "code " << int{c.code};
        EXPECT_EQ(cp437_line_drawing(c.code), c.line) << "code " << int{c.code};
    }
}

}  // namespace
}  // namespace vexlor
