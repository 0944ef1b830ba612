#pragma once
// The keys that scroll a pop-up's list of rows: Up, Down, PgUp, PgDn, Home and End.

#include "screen/terminal.h"

namespace vexlor {

// The first row shown after `key` in a list of `count` rows of which `shown` fit, the
// first shown being `top`; -1 when the key closes the pop-up instead: any key but those
// six, and any key at all when the whole list fits.
int scrolled_top(const KeyEvent& key, int top, int count, int shown);

}  // namespace vexlor
