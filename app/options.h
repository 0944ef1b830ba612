#pragma once
// The command-line options, looked at before anything else: --help, --version and
// --write. Any other first argument is the game directory of an ordinary start.

#include <string>

namespace vexlor {

// browse: the browser on the terminal; write: "--write GAMEDIR RACE", the files W writes
// and the book saved, without a terminal.
enum class Mode { browse, help, version, write };

// What the first argument asks for; the browser unless it is exactly one of the options.
Mode mode_of(int argc, char** argv);

// The text of --help: the command lines, the files each directory must hold, the race
// codes with their names, the browser's keys and a pointer to the man page.
std::string help_text();

// The text of --version: "vexlor X.Y.Z" and a line end.
std::string version_text();

}  // namespace vexlor
