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

// Vexlor started as race 5 on the demo game's directory "game1" (terminal and
// environment can be changed before the start).
inline Launch demo_session(const std::filesystem::path& host) { return vexlor(host, {"game1", "5"}); }
// The same on a terminal of kind `term`.
inline Launch demo_session(const std::filesystem::path& host, const std::string& term) {
    Launch launch = demo_session(host);
    launch.term = term;
    return launch;
}

// The same started through env(1) with `path` ("PATH=..."): the harness puts its own
// PATH first in the child's environment.
inline Launch demo_with(const std::filesystem::path& host, const std::string& path) {
    return Launch{.program = "/usr/bin/env", .args = {path, VEXLOR_BINARY, "game1", "5"}, .dir = host.string()};
}

// The invented demo game in a scratch directory of its own: the host game's files in
// host(), race 5's turn files of one demo turn in host()/game1.
class DemoGame {
public:
    explicit DemoGame(int turn = 1) : written_(write_demo_game(host_, turn)) {}
    // Writes demo turn `turn` over the game's turn files (the book stays); false if the
    // tool failed.
    bool write_turn(int turn) { return written_ = write_demo_game(host_, turn); }
    const std::filesystem::path& host() const { return host_; }
    bool written() const { return written_; }

private:
    TempDir dir_;
    std::filesystem::path host_ = dir_.path();
    bool written_;
};

// Vexlor started on a demo game, by default as demo_session() starts it, its first screen
// settled: where most scenarios begin.
class DemoSession : public Terminal {
public:
    explicit DemoSession(const DemoGame& game) : DemoSession(game, demo_session(game.host())) {}
    DemoSession(const DemoGame& game, const Launch& launch) : Terminal(launch) {
        opened_ = game.written() && settle();
    }
    // Whether the game was there and the program's first screen came to rest.
    bool opened() const { return opened_; }

private:
    bool opened_ = false;
};

// The file's bytes, or "(missing)" when it cannot be read.
inline std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "(missing)";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace e2e
