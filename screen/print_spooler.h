#pragma once
// The printer port of the program: each job goes to the user's print spooler through the
// standard `lp` command (so the user's default destination, LPDEST and PRINTER apply).

#include <memory>

#include "screen/printer.h"

namespace vexlor {

// Ready when an `lp` can be found on PATH, else a time-out. The first byte of a job
// starts `lp` (no shell; its own output goes to /dev/null so it never writes over the
// screen) and the bytes go to its standard input; finish_job closes that and waits
// for `lp` to take the job. Trouble after the start is not reported.
std::unique_ptr<PrinterPort> make_print_spooler();

}  // namespace vexlor
