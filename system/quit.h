#pragma once
// The one way the program ends, and the one way it writes a message that a terminal
// may show.

#include <cstdio>
#include <string>

namespace vexlor {

// Writes `text` to `stream`, which a terminal may show: a control byte other than tab and
// line feed (a directory's name can hold any) goes out as "?", so no message can drive
// the terminal. UTF-8 is kept, except the encoded forms of the C1 controls.
void put_for_terminal(const char* text, std::FILE* stream);

// Vexlor's own messages on a run without a screen to show them: every message but the
// classic start-up checks and failures, whose words and standard output are fixed. One
// line on standard error: "vexlor: " and `text`, written as put_for_terminal does.
void warn(const std::string& text);
// The one way Vexlor's own failures end the program: warn(text), then status 1.
[[noreturn]] void fail(const std::string& text);

// What must happen before the program ends (the console puts the terminal back); null
// removes it.
void set_quit_hook(void (*hook)());

// Runs the quit hook, writes `message` (may be null) to standard output as
// put_for_terminal does and ends the program with `status`. Every end of the program
// goes through it.
[[noreturn]] void quit_program(int status, const char* message);

}  // namespace vexlor
