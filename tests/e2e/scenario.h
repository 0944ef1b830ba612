#pragma once
// Helpers that scenarios on the real program share.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/scratch_dir.h"
#include "harness/terminal.h"

namespace e2e {

// `vexlor ARGS...` started in `dir` (the directory that holds the host game's files) on
// an 80 x 25 xterm-256color.
inline Launch vexlor(const std::filesystem::path& dir, std::vector<std::string> args) {
    return Launch{.program = VEXLOR_BINARY, .args = std::move(args), .dir = dir.string()};
}

// What arrives on the terminal for `text` that the program printed: the tty sends each
// line feed as CR LF.
inline std::string through_tty(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The file's bytes, or "(missing)" when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "(missing)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace e2e
