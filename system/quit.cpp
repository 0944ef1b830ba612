/*
 * Ends the program and writes its messages, with bytes that could control a terminal turned into
 * "?". Text passes through for_terminal, which judges it by the character set terminal_charset
 * found, and then goes straight to the descriptor, past stdio's buffer. fail is warn followed by
 * quit_program with status 1. The quit hook is shared state, and both ways out run it before they
 * write.
 */
#include "system/quit.h"

#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace vexlor {
namespace {

void (*quit_hook)() = nullptr;

// The length of the valid UTF-8 character at the start of `text` (its code point in
// `code`), or 0 when the bytes there are not one.
std::size_t utf8_length(std::string_view text, unsigned& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, lowest = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, lowest = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, lowest = 0x10000;
    else return 0;
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // For C2 9B the lead leaves 2, and 2 << 6 | 0x1B makes 0x9B, a C1 control that
        // for_terminal shows as one "?".
        code = code << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A code below `lowest` was spelled in more bytes than it needs: E0 80 80 comes to 0, under
    // 0x800.
    return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

bool is_control(unsigned char byte) { return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F; }

// Writes all of `text` to `fd`, in as few calls as the system allows: one, unless it is
// interrupted or the other end takes less.
void write_whole(int fd, const std::string& text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t done = write(fd, at, left);
        // An interrupted call wrote nothing, so the same bytes are tried again.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        at += done;
        left -= static_cast<std::size_t>(done);
    }
}

}  // namespace

TerminalCharset terminal_charset() {
    static const TerminalCharset charset = [] {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        // Copied, because the next setlocale call may overwrite the string that `current` points
        // to.
        const std::string saved = current ? current : "C";
        if (!std::setlocale(LC_CTYPE, "")) return TerminalCharset::ascii;
        const std::string codeset = nl_langinfo(CODESET);
        std::setlocale(LC_CTYPE, saved.c_str());
        if (codeset == "UTF-8") return TerminalCharset::utf8;
        return codeset == "ANSI_X3.4-1968" ? TerminalCharset::ascii : TerminalCharset::eight_bit;
    }();
    return charset;
}

std::string for_terminal(std::string_view text, TerminalCharset charset) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80 || charset != TerminalCharset::utf8) {
            // Byte 0xE9 passes in an 8-bit set and becomes "?" in ASCII; 0x85 becomes "?" in both.
            const bool shown = !is_control(byte) && (byte < 0x80 || (charset == TerminalCharset::eight_bit && byte > 0x9F));
            out += shown ? static_cast<char>(byte) : '?';
            ++i;
            continue;
        }
        unsigned code = 0;
        const std::size_t length = utf8_length(text.substr(i), code);
        if (length == 0 || code <= 0x9F) {
            out += '?';
            // A broken sequence uses up one byte only, so a valid character right after it is
            // still found.
            i += length == 0 ? 1 : length;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void put_for_terminal(const char* text, std::FILE* stream) {
    // The write below bypasses the stream's buffer; without this flush, text printed earlier could
    // appear after the message.
    std::fflush(stream);
    write_whole(fileno(stream), for_terminal(text, terminal_charset()));
}

void set_quit_hook(void (*hook)()) { quit_hook = hook; }

void warn(const std::string& text) {
    std::fflush(stdout);
    put_for_terminal(("vexlor: " + text + "\n").c_str(), stderr);
}

void fail(const std::string& text) {
    if (quit_hook) quit_hook();  // the terminal back first, so the message is seen
    // Cleared so that quit_program does not run the hook a second time.
    set_quit_hook(nullptr);
    warn(text);
    quit_program(1, nullptr);
}

void quit_program(int status, const char* message) {
    if (quit_hook) quit_hook();
    if (message) put_for_terminal(message, stdout);
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace vexlor
