#pragma once
// JSON as vexlor.html carries it inside a <script type="application/json"> element:
// strings escaped so that no text from a file can end the element or read as markup.

#include <string>
#include <string_view>

namespace vexlor::json {

// A JSON string of UTF-8 `text`, quotes included: quote, backslash and every control
// character escaped, and `<`, `>`, `&` as \u003c, \u003e, \u0026, so the HTML parser
// never meets "</script" or "<!--" inside it; U+2028 and U+2029 escaped too.
std::string quoted(std::string_view text);

// A JSON string of a text from one of the game's files (code page 437).
std::string file_text(std::string_view cp437);

// A number with at most `decimals` decimals, no trailing zeros ("12", "-0.5").
std::string number(double value, int decimals = 2);

}  // namespace vexlor::json
