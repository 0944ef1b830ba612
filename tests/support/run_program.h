#pragma once
// Running the real binary without a terminal, for the start-up paths that end before
// the screen is used.

#include <string>
#include <vector>

namespace vexlor::testing {

struct ProgramResult {
    int status = -1;  // exit status, or -1 if it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs `args` (args[0] is the program) in directory `cwd` with standard input from
// /dev/null; gives up and kills it after `timeout_seconds`.
ProgramResult run_program(const std::vector<std::string>& args, const std::string& cwd, int timeout_seconds = 20);

}  // namespace vexlor::testing
