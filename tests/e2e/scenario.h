#pragma once
// Helpers that scenarios on the real program share.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness/terminal.h"
#include "support/temp_dir.h"

namespace e2e {

using vexlor::testing::TempDir;

// Creates `file` (and the directories on its way) holding `bytes`.
inline void write_file(const std::filesystem::path& file, const std::string& bytes = {}) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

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

// Writes the invented demo game with vexlor-mkgame: the host game's files in `host`, race
// 5's turn files of demo turn `turn` in `host`/game1. False if the tool failed.
inline bool write_demo_game(const std::filesystem::path& host, int turn = 1) {
    Terminal tool(Launch{.program = VEXLOR_MKGAME,
                         .args = {"--turn", std::to_string(turn), host.string(), (host / "game1").string()}});
    const std::optional<Exit> exit = tool.wait_exit();
    return exit && exit->signal == 0 && exit->code == 0;
}

// The file's bytes, or "(missing)" when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "(missing)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace e2e
