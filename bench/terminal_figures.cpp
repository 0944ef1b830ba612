// Whole-process figures of the real program on a pseudo-terminal, read back through the
// terminal emulator: time from exec to the first complete frame, the bytes each action
// sends, the bytes per cell that changed on the screen, and the peak resident memory;
// then the same start with a long game's history (100 turns of 500 ships) beside the book.
// Prints one table; each figure stands next to its budget. The byte budgets are also a
// test (tests/e2e/wire_budget_test.cpp), on the same session; the times are only here.
//
//   build/bench/vexlor_terminal_figures [runs [dir|- [latency [cpu]]]]
//
// `runs` start-ups are timed (21 unless given); with `dir`, the bytes of every action are
// written there as well; with `latency`, each move key is timed that many times beside
// the same moves in less; with `cpu`, both programs run on that processor alone and the
// figures on the others.

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_game.h"
#include "bench/wire_minimum.h"
#include "system/atomic_file.h"
#include "book/history.h"
#include "book/history_file.h"
#include "harness/terminal.h"
#include "harness/wire_cost.h"

namespace vexlor::bench {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

e2e::Launch full_game_launch() {
    const BenchGame& game = bench_game();
    return e2e::Launch{.program = VEXLOR_BINARY,
                       .args = {game.gamedir, std::to_string(game.files.race)},
                       .dir = game.host};
}

// Peak resident memory of a running program so far, in KiB, or -1.
long peak_resident_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Milliseconds from just before the fork to the moment the emulator shows `complete`:
// the screen a settled start-up leaves. Reads the pty as bytes arrive, so the moment is
// the arrival of the frame's last byte.
double time_to_frame(const e2e::Frame& complete) {
    const auto start = Clock::now();
    e2e::Terminal terminal(full_game_launch());
    const auto bound = start + milliseconds{5000};
    while (!e2e::same_frame(e2e::frame_of(terminal.screen()), complete)) {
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

void print_action(const e2e::Cost& a) {
    const std::size_t bytes = a.sent.size();
    const double per_cell = a.change.cells ? static_cast<double>(bytes) / a.change.cells : 0.0;
    std::printf("| %-24s | %6zu | %-8s | %5d | %4d | %6.2f | %-5s | %-6s |\n", a.name.c_str(), bytes,
                a.budget ? ("<= " + std::to_string(a.budget)).c_str() : "-", a.change.cells, a.change.rows, per_cell,
                a.repaint ? "yes" : "no", a.within_budget() ? "met" : "MISSED");
}

// The session: first frame, then every action once, then Escape.
bool run_session(std::vector<e2e::Cost>& actions, e2e::Frame& first, long& peak_kib, std::string& written) {
    e2e::CostedSession session(full_game_launch());
    actions.push_back(session.start());
    if (!actions.back().settled) return false;
    first = e2e::frame_of(session.terminal().screen());
    for (const e2e::Step& step : e2e::measured_steps()) {
        actions.push_back(session.step(step));
        if (!actions.back().settled) std::fprintf(stderr, "warning: no quiet after %s\n", step.name.c_str());
    }
    peak_kib = peak_resident_kib(session.terminal().pid());
    written = session.terminal().output();
    return session.quit();
}

// NN-name: the action's place in the session and its name, for the files of its bytes.
std::string file_name(const std::vector<e2e::Cost>& actions, const e2e::Cost& action) {
    const auto k = static_cast<std::size_t>(&action - actions.data());
    std::string name = action.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    return (k < 10 ? "0" : "") + std::to_string(k) + "-" + name;
}

// Each action's bytes into `dir`/NN-name.bytes, for a look at what was sent.
void write_bytes(const std::vector<e2e::Cost>& actions, const std::string& dir) {
    for (const e2e::Cost& action : actions)
        std::ofstream(dir + "/" + file_name(actions, action) + ".bytes", std::ios::binary) << action.sent;
}

double ratio_of(std::size_t sent, std::size_t least) {
    return least ? static_cast<double>(sent) / static_cast<double>(least) : 0.0;
}

// Each action's bytes beside the fewest that make the same change (bench/wire_minimum.h),
// each minimum replayed into the emulator after the bytes before it: first on a terminal
// whose own default colours are not known, so that every colour shown must be named (as
// the program names them), then with them taken for light grey on black.
// With `dir`, each minimum goes there too, as NN-name.minimum and NN-name.minimum-grey
// beside the action's bytes.
bool print_minimums(const std::vector<e2e::Cost>& actions, const std::string& written, const char* dir) {
    std::printf("\n| action                   | Vexlor bytes | minimum | ratio | minimum, grey on black by default | ratio | minimums replayed |\n");
    std::printf("|--------------------------|--------------|---------|-------|-----------------------------------|-------|-------------------|\n");
    std::size_t sent = 0, least = 0, least_grey = 0;
    bool all_proven = true;
    for (const e2e::Cost& a : actions) {
        const std::string before = written.substr(0, a.offset);
        const Minimum minimum = minimum_bytes(before, a, 80, 25, DefaultColours::unknown);
        const Minimum grey = minimum_bytes(before, a, 80, 25, DefaultColours::grey_on_black);
        const bool proven = minimum.proven && grey.proven;
        std::printf("| %-24s | %12zu | %7zu | %5.2f | %33zu | %5.2f | %-17s |\n", a.name.c_str(), a.sent.size(),
                    minimum.bytes.size(), ratio_of(a.sent.size(), minimum.bytes.size()), grey.bytes.size(),
                    ratio_of(a.sent.size(), grey.bytes.size()), proven ? "same screen" : "DIFFERS");
        if (dir) {
            std::ofstream(dir + ("/" + file_name(actions, a) + ".minimum"), std::ios::binary) << minimum.bytes;
            std::ofstream(dir + ("/" + file_name(actions, a) + ".minimum-grey"), std::ios::binary) << grey.bytes;
        }
        sent += a.sent.size();
        least += minimum.bytes.size();
        least_grey += grey.bytes.size();
        all_proven = all_proven && proven;
    }
    std::printf("| %-24s | %12zu | %7zu | %5.2f | %33zu | %5.2f | %-17s |\n", "whole session", sent, least,
                ratio_of(sent, least), least_grey, ratio_of(sent, least_grey), all_proven ? "same screens" : "DIFFERS");
    return all_proven;
}

void print_actions(const std::vector<e2e::Cost>& actions) {
    std::printf("| action                   |  bytes | budget   | cells | rows | b/cell | erase | result |\n");
    std::printf("|--------------------------|--------|----------|-------|------|--------|-------|--------|\n");
    e2e::Cost keys{.name = "all keys together"};
    for (const e2e::Cost& a : actions) {
        print_action(a);
        if (&a == &actions.front()) continue;
        keys.sent += a.sent;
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

// The long game's history put in vexlor.hst beside the book, so the next start reads
// 100 turns and records turn 101.
bool put_long_history() {
    const std::vector<std::uint8_t> image = encode_history(long_history());
    return replace_file(history_path(bench_game().db_path), image.data(), image.size());
}

// The last turn vexlor.hst holds, or -1 when it cannot be read as a history.
int last_recorded_turn() {
    std::ifstream file(history_path(bench_game().db_path), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const HistoryRead read = read_history(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return read.verdict == HistoryVerdict::ok ? read.history.last_turn() : -1;
}

// A start with the long history: its peak resident memory at the first frame (KiB, or -1
// when the start did not read the history and record its turn), then `runs` timed
// start-ups, each with the 100 turns put back first.
long history_start_peak_kib(const e2e::Frame& first, int runs, std::vector<double>& starts) {
    if (!put_long_history()) return -1;
    e2e::CostedSession session(full_game_launch());
    if (!session.start().settled) return -1;
    const long peak_kib = peak_resident_kib(session.terminal().pid());
    if (!session.quit() || last_recorded_turn() != long_history_turns + 1) return -1;
    for (int k = 0; k < runs && put_long_history(); ++k) starts.push_back(time_to_frame(first));
    return peak_kib;
}

void print_history_figures(std::vector<double> starts, int runs, long peak_kib) {
    std::printf("\nwith a history of %d turns of 500 ships (read, turn %d recorded):\n", long_history_turns,
                long_history_turns + 1);
    if (peak_kib < 0) {
        std::printf("the start did not read the history and record its turn\n");
        return;
    }
    starts.erase(std::remove(starts.begin(), starts.end(), -1.0), starts.end());
    if (!starts.empty())
        std::printf("exec to first complete frame: %.2f ms (median of %zu of %d runs, min %.2f, max %.2f)\n",
                    median(starts), starts.size(), runs, *std::min_element(starts.begin(), starts.end()),
                    *std::max_element(starts.begin(), starts.end()));
    const double peak_mib = static_cast<double>(peak_kib) / 1024.0;
    std::printf("peak resident memory at the first frame: %.2f MiB (%ld KiB); budget < 8 MiB: %s\n", peak_mib,
                peak_kib, peak_mib < 8 ? "met" : "MISSED");
}

// Milliseconds from a key written to the pty to the last byte of what it draws (once
// nothing more comes for 10 ms), for keys `a` and `b` pressed in turn, `runs` of each:
// the median, and the least and most.
struct Latency {
    double median = -1, least = -1, most = -1;
};

using Press = std::function<void(e2e::Terminal&)>;

Press key(e2e::Key k) {
    return [k](e2e::Terminal& t) { t.send_key(k); };
}

// One key's time: from writing it to the return of the read that brought its last byte.
double one_key(e2e::Terminal& terminal, const Press& press) {
    const std::size_t before = terminal.bytes_received();
    const auto start = Clock::now();
    press(terminal);
    auto last = start;
    for (std::size_t seen = before;;) {
        terminal.settle(e2e::Settle{milliseconds{0}, milliseconds{0}});  // one read, at most 10 ms
        if (terminal.bytes_received() == seen) {
            if (seen > before || Clock::now() - start > milliseconds{1000}) break;
            continue;
        }
        seen = terminal.bytes_received();
        last = terminal.last_read_at();
    }
    if (terminal.bytes_received() == before) return -1;
    return std::chrono::duration<double, std::milli>(last - start).count();
}

Latency latency_of(std::vector<double> times) {
    times.erase(std::remove(times.begin(), times.end(), -1.0), times.end());
    if (times.empty()) return {};
    return {median(times), *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end())};
}

// Keys `a` and `b` pressed in turn on each terminal, the two programs taking turns key by
// key, so that a change in the machine's speed falls on both alike.
std::pair<Latency, Latency> side_by_side(e2e::Terminal& one, const Press& one_a, const Press& one_b, e2e::Terminal& other,
                                         const Press& other_a, const Press& other_b, int runs) {
    std::vector<double> first, second;
    for (int k = 0; k < 2 * runs; ++k) {
        first.push_back(one_key(one, k % 2 == 0 ? one_a : one_b));
        second.push_back(one_key(other, k % 2 == 0 ? other_a : other_b));
    }
    return {latency_of(first), latency_of(second)};
}

// A text of 2,000 numbered lines for less to page through.
std::string write_pager_text() {
    const std::string path = bench_game().host + "/pager.txt";
    std::ofstream out(path);
    for (int line = 1; line <= 2000; ++line)
        out << "line " << line << ": a ship book's page of text for the pager, of some sixty characters\n";
    return path;
}

// The figures themselves (the reader of both terminals) on any processor but `cpu`, so
// that the two programs, both on `cpu`, wait for nothing but each other's keys. False
// when `cpu` is none this process may run on.
bool read_elsewhere(int cpu) {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (cpu >= CPU_SETSIZE || sched_getaffinity(0, sizeof usable, &usable) != 0 || !CPU_ISSET(cpu, &usable))
        return false;
    CPU_CLR(cpu, &usable);
    if (CPU_COUNT(&usable) > 0) sched_setaffinity(0, sizeof usable, &usable);
    return true;
}

// The same pty, the same terminal description: Vexlor's bar and page moves beside less's
// line and page moves.
void print_latency(int runs, int cpu) {
    e2e::Launch vexlor_launch = full_game_launch();
    e2e::Launch less_launch{.program = "/usr/bin/less", .args = {write_pager_text()}, .dir = bench_game().host};
    if (cpu >= 0 && !read_elsewhere(cpu)) {
        std::fprintf(stderr, "vexlor_terminal_figures: no processor %d to run on\n", cpu);
        return;
    }
    vexlor_launch.cpu = less_launch.cpu = cpu;
    e2e::Terminal vexlor(vexlor_launch);
    vexlor.settle();
    e2e::Terminal less(less_launch);
    less.settle();
    // The same keys, so that both read the same bytes: less moves a line on Down and Up and
    // a window on PgDn and PgUp.
    const Press down = key(e2e::Key::down), up = key(e2e::Key::up);
    const Press page_down = key(e2e::Key::page_down), page_up = key(e2e::Key::page_up);
    const auto [bar, line] = side_by_side(vexlor, down, up, less, down, up, runs);
    const auto [page, screen] = side_by_side(vexlor, page_down, page_up, less, page_down, page_up, runs);
    vexlor.send("\x1b");
    vexlor.wait_exit();
    less.send("q");
    less.wait_exit();
    std::printf("\nkey to last byte on the terminal, median of %d of each key (least - most), ms, the two taking turns:\n",
                2 * runs);
    std::printf("| move                  | Vexlor (bar, page)   | less (line, window)  |\n");
    std::printf("|-----------------------|----------------------|----------------------|\n");
    std::printf("| one line (Down, Up)   | %.3f (%.3f - %.3f) | %.3f (%.3f - %.3f) |\n", bar.median, bar.least, bar.most,
                line.median, line.least, line.most);
    std::printf("| one page (PgDn, PgUp) | %.3f (%.3f - %.3f) | %.3f (%.3f - %.3f) |\n", page.median, page.least, page.most,
                screen.median, screen.least, screen.most);
}

int run(int runs, const char* bytes_dir, int latency_runs, int cpu) {
    std::vector<e2e::Cost> actions;
    e2e::Frame first;
    long peak_kib = -1;
    std::string written;
    if (!run_session(actions, first, peak_kib, written)) {
        std::fprintf(stderr, "vexlor_terminal_figures: the session did not run to its end\n");
        return 1;
    }
    if (bytes_dir) write_bytes(actions, bytes_dir);
    std::vector<double> starts;
    for (int k = 0; k < runs; ++k) starts.push_back(time_to_frame(first));
    print_actions(actions);
    const bool minimums_proven = print_minimums(actions, written, bytes_dir);
    print_process_figures(starts, runs, peak_kib);
    std::vector<double> history_starts;
    const long history_peak_kib = history_start_peak_kib(first, runs, history_starts);
    print_history_figures(history_starts, runs, history_peak_kib);
    std::remove(history_path(bench_game().db_path).c_str());
    if (latency_runs > 0) print_latency(latency_runs, cpu);
    return history_peak_kib < 0 || !minimums_proven ? 1 : 0;
}

}  // namespace
}  // namespace vexlor::bench

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const char* dir = argc > 2 && std::string_view(argv[2]) != "-" ? argv[2] : nullptr;
    return vexlor::bench::run(runs, dir, argc > 3 ? std::atoi(argv[3]) : 0, argc > 4 ? std::atoi(argv[4]) : -1);
}
