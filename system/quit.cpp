#include "system/quit.h"

#include <cstdlib>

namespace vexlor {
namespace {

void (*quit_hook)() = nullptr;

}  // namespace

void put_for_terminal(const char* text, std::FILE* stream) {
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        const auto next = static_cast<unsigned char>(c[1]);
        const bool c1_control = byte == 0xC2 && next >= 0x80 && next <= 0x9F;
        if (c1_control) ++c;
        const bool control = byte < 0x20 && byte != '\t' && byte != '\n';
        std::fputc(control || byte == 0x7F || c1_control ? '?' : byte, stream);
    }
}

void set_quit_hook(void (*hook)()) { quit_hook = hook; }

void warn(const std::string& text) {
    std::fflush(stdout);
    put_for_terminal(("vexlor: " + text + "\n").c_str(), stderr);
}

void fail(const std::string& text) {
    if (quit_hook) quit_hook();  // the terminal back first, so the message is seen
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
