#pragma once
// The browser's line below the screen: the keys to remember and the page shown.

#include <string>

namespace vexlor {

// The browser's key hints from its key tables (as many as fit, "?" first), or `message`
// in their place, with "page P/25" at the right end; a message too long for that takes
// the whole row (cut at its end). Exactly 80 characters. The row last made is kept and
// handed back while the page and the message stay the same: every key asks for it.
const std::string& hint_row(int page, const std::string& message = "");

}  // namespace vexlor
