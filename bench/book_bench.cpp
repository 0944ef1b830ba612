// Start-up inside the program: the Book built from a full game.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_game.h"
#include "book/book.h"

namespace vexlor::bench {
namespace {

// Reads the database of 500 entries, merges the three turn files of 500 records and
// reads the 105 hulls. The destructor writes the database back (with fsync), which is
// shut-down, not start-up: it runs outside the timing.
void BM_BookFromFullGame(benchmark::State& state) {
    const BenchGame& game = bench_game();
    for (auto _ : state) {
        auto book = std::make_unique<Book>(game.db_path, game.files.target_file, game.files.shipxy_file,
                                           game.files.ship_file);
        benchmark::DoNotOptimize(book->entry.data());
        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BookFromFullGame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlor::bench
