#pragma once
// The one way the program ends, and the one way it writes a message that a terminal
// may show.

#include <cstdio>
#include <string>
#include <string_view>

namespace vexlor {

// What a terminal takes for characters, by the locale's character set.
enum class TerminalCharset {
    utf8,       // UTF-8: valid characters pass, except the C1 controls U+0080 to U+009F
    ascii,      // the C or POSIX locale: no byte above 0x7F passes
    eight_bit,  // any other 8-bit set: every byte but 0x80 to 0x9F, the 8-bit controls
};

// The character set of the locale the environment names (LC_ALL, LC_CTYPE, LANG), as
// the terminal backend takes it; worked out once.
TerminalCharset terminal_charset();

// `text` made safe to show: a control byte other than tab and line feed (a directory's
// name can hold any), DEL, and any byte 0x80 to 0x9F that is not part of a valid UTF-8
// character of the set goes out as "?"; so does each byte of a broken UTF-8 sequence and
// the whole of a C1 control's encoded form. No message can drive the terminal.
std::string for_terminal(std::string_view text, TerminalCharset charset);

// Writes `text` to `stream`, which a terminal may show, as for_terminal makes it, in
// one write of the whole message (after what the stream holds), so that two programs
// sharing a terminal never interleave their messages byte by byte.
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
