#pragma once
// Termination signals (SIGTERM, SIGHUP, SIGINT, SIGQUIT) ask the program to end as
// Escape would: save the book, put the terminal back, exit. The handler only notes the
// request; every wait of the program (a key, the print spooler, the terminal's output)
// looks at it and gives way within a moment, so the book is saved whatever the
// program was waiting on.

namespace vexlor {

// Installs the handlers and remembers the terminal's line modes (standard input) as
// they are now. Safe to call more than once.
void catch_stop_signals();
// A write past the process's file-size limit (ulimit -f) fails as a write error, taking
// the error path of whatever wrote, instead of ending the program unsaved (SIGXFSZ is
// ignored). Part of catch_stop_signals; the batch mode, which has no terminal, calls it
// on its own.
void ignore_file_size_signal();
// Whether a termination signal has come.
bool stop_requested();

// Marks output to the terminal for its lifetime. Output still blocked a moment after a
// stop request (a terminal that nobody reads) is sent to /dev/null from then on, and
// the line modes are put back directly, so the program can go on to save and end.
class TerminalOutput {
public:
    TerminalOutput();
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;
};

}  // namespace vexlor
