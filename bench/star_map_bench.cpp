// The star map of a long game: vexlor.svg written with every track of a 100-turn
// history of all 500 ships (long_history), over the full game's book and star map.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_game.h"
#include "system/atomic_file.h"
#include "book/book.h"
#include "book/planets.h"
#include "book/star_tracks.h"
#include "reports/star_map.h"

namespace vexlor::bench {
namespace {

// The ships whose track the picture draws.
int tracks_drawn(const std::string& svg) {
    int count = 0;
    for (auto at = svg.find("<g class=\"track "); at != std::string::npos; at = svg.find("<g class=\"track ", at + 1)) {
        ++count;
    }
    return count;
}

// What W does for the map: the tracks taken from the history, the picture made and
// vexlor.svg replaced in the game directory.
void BM_StarMapWith100TurnsOf500Tracks(benchmark::State& state) {
    const Book& book = bench_book();
    PlanetTable planets;
    if (!loadplanets(planets).both()) {
        state.SkipWithError("cannot read the star map");
        return;
    }
    const History& history = long_history();
    const std::string path = bench_game().gamedir + "/vexlor.svg";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const ShipTracks tracks = tracks_from_history(history);
        const std::string svg = star_map_svg(book, planets, &tracks);
        if (!replace_file(path, reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size())) {
            state.SkipWithError("cannot write vexlor.svg");
            return;
        }
        bytes = svg.size();
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
    const ShipTracks tracks = tracks_from_history(history);
    state.counters["tracks_drawn"] = static_cast<double>(tracks_drawn(star_map_svg(book, planets, &tracks)));
}
BENCHMARK(BM_StarMapWith100TurnsOf500Tracks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlor::bench
