#pragma once
// The fewest bytes that turn one screen of an xterm (80 x 25, 16 colours, UTF-8) into the
// next: a model to measure the program's bytes against.
//
// Every cell that looks different (a blank by its background only) is written, in screen
// order; between two of them the cursor either moves by the cheapest of CUP, CHA, VPA,
// CUF, CUB, CUD, CUU, BS, CR, LF, their combinations and the autowrap at the right
// margin, or the cells in between are written again. A run of blanks of one background
// may be erased instead (ECH, or EL to the row's end). Each change of colour is one SGR:
// the changed colours alone, or a reset to the default colours (read as light grey on
// black) with what differs from them. Dynamic programming over these choices and the pen
// gives the minimum; the bytes themselves come back too, so that a replay into the
// terminal emulator can prove they make the screen.

#include <string>

#include "harness/emulator.h"
#include "harness/wire_cost.h"

namespace vexlor::bench {

struct Minimum {
    std::string bytes;   // a shortest byte string (LF sent as itself)
    bool proven = false;  // replayed after `before`'s bytes, it gave the same screen and cursor
};

// `written`: every byte the program sent up to the action, which puts an emulator in the
// state before it; `cost`: the action (its screens before and after, its cursor after).
Minimum minimum_bytes(const std::string& written, const e2e::Cost& cost, int cols, int rows);

}  // namespace vexlor::bench
