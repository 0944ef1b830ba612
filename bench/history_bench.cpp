// The start's history work in a long game: vexlor.hst holding 100 turns of all 500
// ships (long_history) read and checked, the turn files' digest taken, the new turn
// recorded and the file written back, as every start that merges a new turn does.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "system/atomic_file.h"
#include "book/book.h"
#include "book/history.h"
#include "book/history_file.h"

namespace vexlor::bench {
namespace {

bool put_history(const std::string& path, const std::vector<std::uint8_t>& image) {
    return replace_file(path, image.data(), image.size());
}

// What open_history does at a start, on the full game's merged book, with the 100-turn
// history put back before each iteration so that every one records turn 101.
void BM_StartHistoryOf100TurnsOf500Ships(benchmark::State& state) {
    const BenchGame& game = bench_game();
    const Book& book = bench_book();
    const std::vector<std::uint8_t> image = encode_history(long_history());
    const std::string path = history_path(game.db_path);
    int recorded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!put_history(path, image)) {
            state.SkipWithError("cannot write vexlor.hst");
            break;
        }
        state.ResumeTiming();
        const TurnDigest digest = digest_of_turn_files(book.target_file, book.ship_file, book.shipxy_file);
        TurnHistory started = start_history(path, book.entry, book.turn_sources, digest);
        benchmark::DoNotOptimize(started);
        if (!started.notice.empty() || !started.summary) {
            state.SkipWithError("the history was not read, or no turn was recorded");
            break;
        }
        recorded = started.summary->turn;
    }
    state.counters["history_bytes"] = static_cast<double>(image.size());
    state.counters["turn_recorded"] = recorded;
    std::remove(path.c_str());
}
BENCHMARK(BM_StartHistoryOf100TurnsOf500Ships)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlor::bench
