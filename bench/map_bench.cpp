// The star map on the terminal over the full game: every planet, 500 ships and the
// tracks of a 100-turn history drawn into the canvas, as M and every key on the map do.

#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "book/book.h"
#include "book/planets.h"
#include "book/star_tracks.h"
#include "views/map_view.h"

namespace vexlor::bench {
namespace {

struct MapCase {
    PlanetTable planets;
    ShipTracks tracks;
    MapFrame frame;
    MapView view;
};

MapCase map_case(const Book& book, TerminalShape shape) {
    MapCase c;
    loadplanets(c.planets);
    c.tracks = tracks_from_history(long_history());
    c.frame = map_frame(shape);
    const MapData data{book, c.planets, c.tracks};
    const ChartBounds bounds = map_bounds(data);
    c.view.fit_scale = fitted_scale(bounds, c.frame);
    c.view.centre_x = bounds.centre_x();
    c.view.centre_y = bounds.centre_y();
    c.view.selected = 1;
    return c;
}

// One key's drawing of the map: the canvas built whole (planets, 500 tracks of 100
// turns, course lines, the jump circle, names, ships, the two rows), at the fitted scale
// on 80 x 25 and on a 200 x 60 terminal.
void BM_MapDrawn(benchmark::State& state) {
    const Book& book = bench_book();
    const TerminalShape shape{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true};
    MapCase c = map_case(book, shape);
    if (c.planets.count == 0) {
        state.SkipWithError("cannot read the star map");
        return;
    }
    const MapData data{book, c.planets, c.tracks};
    const std::vector<LegendEntry> legend = map_legend();
    int ship = 0;
    for (auto _ : state) {
        c.view.selected = ship % book_slots + 1;  // a new selection each time, as the arrows give
        ++ship;
        const Canvas canvas = draw_map(data, c.view, c.frame, legend);
        benchmark::DoNotOptimize(canvas.at(1, 1));
    }
}
BENCHMARK(BM_MapDrawn)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

// The same with tracks off: the ships, the planets and the course lines alone.
void BM_MapDrawnWithoutTracks(benchmark::State& state) {
    const Book& book = bench_book();
    MapCase c = map_case(book, {80, 25, true});
    c.view.tracks = false;
    const MapData data{book, c.planets, c.tracks};
    const std::vector<LegendEntry> legend = map_legend();
    for (auto _ : state) benchmark::DoNotOptimize(draw_map(data, c.view, c.frame, legend).at(1, 1));
}
BENCHMARK(BM_MapDrawnWithoutTracks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlor::bench
