#pragma once
// The fewest bytes that turn one screen of an xterm (80 x 25, 16 colours, UTF-8) into the
// next: a model to measure the program's bytes against.
//
// Every cell that looks different (a blank by its background only) is written, in screen
// order; between two of them the cursor either moves by the cheapest of CUP, CHA, VPA,
// CUF, CUB, CUD, CUU, BS, CR, LF, their combinations and the autowrap at the right
// margin, or the cells in between are written again. A run of blanks of one background
// may be erased instead (ECH, or EL to the row's end); where the program's own bytes erase
// the whole screen, the model may too, in any colours, before it writes a cell. Each
// change of colour is one SGR: the changed colours alone, or a reset to the terminal's
// default colours with what differs from them. Dynamic programming over these choices and
// the pen gives the minimum; the bytes themselves come back too, so that a replay into the
// terminal emulator can prove they make the screen.
//
// The terminal's default colours are what a reset gives and what a fresh terminal is
// blank in. Taken for light grey on black, the model may lean on them for the page's
// plain colours; not known (a terminal in a dark or light theme of its own), the model
// must name every colour it shows, as the program does, and the replay tells the
// terminal's own colours apart from those it names.

#include <string>

#include "harness/emulator.h"
#include "harness/wire_cost.h"

namespace vexlor::bench {

enum class DefaultColours { grey_on_black, unknown };

struct Minimum {
    std::string bytes;   // a shortest byte string (LF sent as itself)
    bool proven = false;  // replayed after `before`'s bytes, it gave the same screen and cursor
};

// `written`: every byte the program sent up to the action, which puts an emulator in the
// state before it; `cost`: the action (its screens before and after, its cursor after).
Minimum minimum_bytes(const std::string& written, const e2e::Cost& cost, int cols, int rows, DefaultColours defaults);

}  // namespace vexlor::bench
