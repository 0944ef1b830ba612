// Whole-process figures of the real program on a pseudo-terminal, read back through the
// terminal emulator: time from exec to the first complete frame, the bytes each action
// sends, the bytes per cell that changed on the screen, and the peak resident memory.
// Prints one table; each figure stands next to its budget.
//
//   build/bench/vexlor_terminal_figures [runs [dir]]
//
// `runs` start-ups are timed (21 unless given); with `dir`, the bytes of every action are
// written there as well.

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_game.h"
#include "harness/terminal.h"

namespace vexlor::bench {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Every cell of the emulator's screen.
using Frame = std::vector<e2e::Cell>;

Frame frame_of(const e2e::Emulator& screen) {
    Frame frame;
    for (int row = 1; row <= screen.rows(); ++row)
        for (int col = 1; col <= screen.cols(); ++col) frame.push_back(screen.cell(col, row));
    return frame;
}

// Cells as the player sees them: a blank shows its background only.
bool same_cell(const e2e::Cell& a, const e2e::Cell& b) {
    if (a.ch == U' ' && b.ch == U' ') return a.bg == b.bg;
    return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold;
}

bool same_frame(const Frame& a, const Frame& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_cell);
}

struct Change {
    int cells = 0;
    int rows = 0;
};

Change change_between(const Frame& before, const Frame& after, int cols) {
    Change change;
    const int rows = static_cast<int>(before.size()) / cols;
    for (int row = 0; row < rows; ++row) {
        int in_row = 0;
        for (int col = 0; col < cols; ++col) {
            const auto at = static_cast<std::size_t>(row * cols + col);
            if (!same_cell(before[at], after[at])) ++in_row;
        }
        change.cells += in_row;
        change.rows += in_row > 0 ? 1 : 0;
    }
    return change;
}

// Whether the bytes erase the whole screen (ED 2, or ED 0 from the home position, the
// two ways curses clears), which is a full repaint whatever else they hold.
bool erases_screen(std::string_view bytes) {
    return bytes.find("\x1b[2J") != std::string_view::npos || bytes.find("\x1b[H\x1b[J") != std::string_view::npos;
}

struct Action {
    std::string name;
    std::size_t bytes = 0;
    Change change{};
    bool repaint = false;
    long budget = 0;  // most bytes allowed, 0 for none
    std::string sent{};  // the bytes themselves
};

e2e::Launch full_game_launch() {
    const BenchGame& game = bench_game();
    return e2e::Launch{.program = VEXLOR_BINARY,
                       .args = {game.gamedir, std::to_string(game.files.race)},
                       .dir = game.host};
}

// One key (or typed text) and what it cost on the terminal.
class Session {
public:
    Session() : terminal_(full_game_launch()) {}

    bool start(Action& first_frame) {
        const bool settled = terminal_.settle();
        first_frame.bytes = terminal_.bytes_received();
        first_frame.sent = terminal_.output();
        first_frame.repaint = erases_screen(first_frame.sent);
        frame_ = frame_of(terminal_.screen());
        const e2e::Emulator blank(terminal_.screen().cols(), terminal_.screen().rows());
        first_frame.change = change_between(frame_of(blank), frame_, terminal_.screen().cols());
        return settled;
    }

    Action key(const std::string& name, e2e::Key key, long budget = 0) {
        terminal_.send_key(key);
        return measure(name, budget);
    }
    Action typed(const std::string& name, std::string_view text, long budget = 0) {
        terminal_.send(text);
        return measure(name, budget);
    }

    // Peak resident memory of the running program so far, in KiB, or -1.
    long peak_resident_kib() const {
        std::ifstream status("/proc/" + std::to_string(terminal_.pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
        return -1;
    }

    bool quit() {
        terminal_.send_key(e2e::Key::escape);
        const auto exit = terminal_.wait_exit();
        return exit && exit->code == 0;
    }

    const e2e::Terminal& terminal() const { return terminal_; }

private:
    Action measure(const std::string& name, long budget) {
        const std::size_t from = terminal_.bytes_received();
        if (!terminal_.settle()) std::fprintf(stderr, "warning: no quiet after %s\n", name.c_str());
        Action action{.name = name, .budget = budget};
        const std::string_view sent = std::string_view(terminal_.output()).substr(from);
        action.bytes = sent.size();
        action.sent = sent;
        const Frame now = frame_of(terminal_.screen());
        action.change = change_between(frame_, now, terminal_.screen().cols());
        action.repaint = erases_screen(sent);
        frame_ = now;
        return action;
    }

    e2e::Terminal terminal_;
    Frame frame_;
};

// Milliseconds from just before the fork to the moment the emulator shows `complete`:
// the screen a settled start-up leaves. Reads the pty as bytes arrive, so the moment is
// the arrival of the frame's last byte.
double time_to_frame(const Frame& complete) {
    const auto start = Clock::now();
    e2e::Terminal terminal(full_game_launch());
    const auto bound = start + milliseconds{5000};
    while (!same_frame(frame_of(terminal.screen()), complete)) {
        if (Clock::now() > bound) return -1;
        terminal.settle(e2e::Settle{milliseconds{0}, milliseconds{0}});  // one read of the pty
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    terminal.send_key(e2e::Key::escape);
    terminal.wait_exit();
    return ms;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

void print_action(const Action& a) {
    const double per_cell = a.change.cells ? static_cast<double>(a.bytes) / a.change.cells : 0.0;
    std::printf("| %-22s | %6zu | %-8s | %5d | %4d | %6.2f | %-5s | %-6s |\n", a.name.c_str(), a.bytes,
                a.budget ? ("<= " + std::to_string(a.budget)).c_str() : "-", a.change.cells, a.change.rows, per_cell,
                a.repaint ? "yes" : "no",
                (a.budget == 0 || static_cast<long>(a.bytes) <= a.budget) && per_cell <= 3.0 ? "met" : "MISSED");
}

// The session: first frame, then every action once, then Escape.
bool run_session(std::vector<Action>& actions, Frame& first, long& peak_kib) {
    Session session;
    Action first_frame{.name = "first frame", .budget = 8000};
    if (!session.start(first_frame)) return false;
    first = frame_of(session.terminal().screen());
    actions.push_back(first_frame);
    actions.push_back(session.key("bar down", e2e::Key::down, 500));
    actions.push_back(session.key("bar up", e2e::Key::up, 500));
    actions.push_back(session.key("page turn", e2e::Key::page_down, 4000));
    actions.push_back(session.key("page back", e2e::Key::page_up, 4000));
    actions.push_back(session.key("detail window open", e2e::Key::enter));
    actions.push_back(session.typed("detail window close", " "));
    actions.push_back(session.key("help open", e2e::Key::f1));
    actions.push_back(session.typed("help close", " "));
    actions.push_back(session.typed("summary: race prompt", "s"));
    actions.push_back(session.typed("summary: fleet shown", "5"));
    actions.push_back(session.typed("summary close", " "));
    peak_kib = session.peak_resident_kib();
    return session.quit();
}

// Each action's bytes into `dir`/NN-name.bytes, for a look at what was sent.
void write_bytes(const std::vector<Action>& actions, const std::string& dir) {
    for (std::size_t k = 0; k < actions.size(); ++k) {
        std::string name = actions[k].name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        const std::string path = dir + "/" + (k < 10 ? "0" : "") + std::to_string(k) + "-" + name + ".bytes";
        std::ofstream(path, std::ios::binary) << actions[k].sent;
    }
}

void print_actions(const std::vector<Action>& actions) {
    std::printf("| action                 |  bytes | budget   | cells | rows | b/cell | erase | result |\n");
    std::printf("|------------------------|--------|----------|-------|------|--------|-------|--------|\n");
    Action keys{.name = "all keys together"};
    for (const Action& a : actions) {
        print_action(a);
        if (&a == &actions.front()) continue;
        keys.bytes += a.bytes;
        keys.change.cells += a.change.cells;
        keys.change.rows += a.change.rows;
        keys.repaint = keys.repaint || a.repaint;
    }
    print_action(keys);
}

// Start-up times of the runs that reached the frame, and the peak resident memory.
void print_process_figures(std::vector<double> starts, int runs, long session_peak_kib) {
    starts.erase(std::remove(starts.begin(), starts.end(), -1.0), starts.end());
    if (starts.empty()) {
        std::printf("\nexec to first complete frame: no run reached it\n");
    } else {
        const double ms = median(starts);
        std::printf("\nexec to first complete frame: %.2f ms (median of %zu of %d runs, min %.2f, max %.2f); "
                    "budget < 20 ms: %s\n",
                    ms, starts.size(), runs, *std::min_element(starts.begin(), starts.end()),
                    *std::max_element(starts.begin(), starts.end()), ms < 20 ? "met" : "MISSED");
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double peak_mib = static_cast<double>(std::max(session_peak_kib, children.ru_maxrss)) / 1024.0;
    std::printf("peak resident memory: %.2f MiB (session after every action %ld KiB, largest child %ld KiB); "
                "budget < 8 MiB: %s\n",
                peak_mib, session_peak_kib, children.ru_maxrss, peak_mib < 8 ? "met" : "MISSED");
}

int run(int runs, const char* bytes_dir) {
    std::vector<Action> actions;
    Frame first;
    long peak_kib = -1;
    if (!run_session(actions, first, peak_kib)) {
        std::fprintf(stderr, "vexlor_terminal_figures: the session did not run to its end\n");
        return 1;
    }
    if (bytes_dir) write_bytes(actions, bytes_dir);
    std::vector<double> starts;
    for (int k = 0; k < runs; ++k) starts.push_back(time_to_frame(first));
    print_actions(actions);
    print_process_figures(starts, runs, peak_kib);
    return 0;
}

}  // namespace
}  // namespace vexlor::bench

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    return vexlor::bench::run(runs, argc > 2 ? argv[2] : nullptr);
}
