// The browser map of a long game: vexlor.html written with every track of a 100-turn
// history of all 500 ships (long_history), over the full game's book and star map.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_game.h"
#include "book/book.h"
#include "book/planets.h"
#include "reports/html_map.h"
#include "system/atomic_file.h"

namespace vexlor::bench {
namespace {

// What W does for the browser map: the page made from the book and the history, and
// vexlor.html replaced in the game directory.
void BM_HtmlMapWith100TurnsOf500Ships(benchmark::State& state) {
    const Book& book = bench_book();
    PlanetTable planets;
    if (!loadplanets(planets).both()) {
        state.SkipWithError("cannot read the star map");
        return;
    }
    const History& history = long_history();
    const std::string path = bench_game().gamedir + "/vexlor.html";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page = html_map_page(book, planets, history);
        if (!replace_file(path, reinterpret_cast<const std::uint8_t*>(page.data()), page.size())) {
            state.SkipWithError("cannot write vexlor.html");
            return;
        }
        bytes = page.size();
    }
    state.counters["html_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HtmlMapWith100TurnsOf500Ships)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlor::bench
