#pragma once
// Text that comes from the system rather than from the game's files (a directory's
// path, a message of another program) is UTF-8; the screen shows code page 437.

#include <string>
#include <string_view>

namespace vexlor {

// `text` read as UTF-8, each character as its code page 437 code, "?" for a character
// the page has no form for and for each byte that is not UTF-8. ASCII stays as it is.
std::string system_text_for_screen(std::string_view text);

}  // namespace vexlor
