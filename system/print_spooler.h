#pragma once
// The printer port of the program: each job goes to the user's print spooler through the
// standard `lp` command (so the user's default destination, LPDEST and PRINTER apply).

#include <chrono>
#include <memory>

#include "system/printer.h"

namespace vexlor {

// How long finish_job waits for `lp` before leaving it to finish on its own.
constexpr std::chrono::milliseconds lp_patience{4000};

// Ready when an `lp` can be found on PATH, else a time-out ("lp not found"). The bytes
// of a job are kept until finish_job, which starts `lp -t "Vexlor ship list"` (no
// shell, in a process group of its own) with the whole job as its standard input and
// its output and errors kept aside, so it never writes over the screen and never waits
// on the program. finish_job then waits for `lp` at most `patience`, and less when a
// termination signal comes; an `lp` still running after that is left to finish and is
// reaped when it ends.
std::unique_ptr<PrinterPort> make_print_spooler(std::chrono::milliseconds patience = lp_patience);

}  // namespace vexlor
