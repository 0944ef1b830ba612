// The page view and the detail window on the headless console, over the full game.

#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "book/book.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"

namespace vexlor::bench {
namespace {

// A whole page drawn: template, 20 lines of number, race, hull and name.
void BM_ShowPage(benchmark::State& state) {
    Book& book = bench_book();
    use_headless_terminal();
    book.cur_page = 13;
    for (auto _ : state) {
        book.ShowPage();
        benchmark::DoNotOptimize(screen_state().cells.data());
    }
}
BENCHMARK(BM_ShowPage);

// The bar moving one line (down, then back up on the next iteration) and the notes row
// showing the note under it, as the Down and Up keys do.
void BM_BarMove(benchmark::State& state) {
    Book& book = bench_book();
    use_headless_terminal();
    book.cur_page = 13;
    book.cur_line = 1;
    book.ShowPage();
    book.hilite(1, 1);
    for (auto _ : state) {
        const int from = book.cur_line;
        const int to = from == 1 ? 2 : 1;
        book.hilite(to, from);
        book.Change(to - from);
        book.UpdateNotes();
        benchmark::DoNotOptimize(screen_state().cells.data());
    }
}
BENCHMARK(BM_BarMove);

// The detail window of a ship at the most crowded spot of the star map: both planet
// files read, the planet at the position named, the jump-range search, the drawing,
// one key, the screen put back.
void BM_InfoManyPlanetsInRange(benchmark::State& state) {
    Book& book = bench_book();
    HeadlessTerminal& keys = use_headless_terminal();
    const CrowdedSpot spot = crowded_spot();
    book.cur_page = 1;
    ship_entry& ship = book.entry_on_line(1);
    ship.x = spot.x;
    ship.y = spot.y;
    book.ShowPage();
    for (auto _ : state) {
        keys.plain(' ');
        book.Info(1);
    }
    state.counters["planets_in_range"] = spot.in_range;
}
BENCHMARK(BM_InfoManyPlanetsInRange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlor::bench
