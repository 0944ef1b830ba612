// The known-ships list over a full book of 500 ships: opening the pop-up, and each
// re-sort and re-filter with the list drawn again, as its keys do.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_game.h"
#include "book/book.h"
#include "book/known_ships.h"
#include "views/known_ships_popup.h"
#include "views/known_ships_screen.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"

namespace vexlor::bench {
namespace {

// L: the rows built and sorted by number, the whole screen saved and drawn, one key
// (Escape), the screen put back.
void BM_KnownShipsOpen(benchmark::State& state) {
    Book& book = bench_book();
    HeadlessTerminal& keys = use_headless_terminal();
    KnownShipsView view;
    for (auto _ : state) {
        keys.plain(key::escape);
        benchmark::DoNotOptimize(known_ships_popup(book, view, 1));
    }
}
BENCHMARK(BM_KnownShipsOpen)->Unit(benchmark::kMicrosecond);

// A sort key: the rows built again in that order and the screen drawn.
void BM_KnownShipsResort(benchmark::State& state) {
    Book& book = bench_book();
    use_headless_terminal();
    const auto sorts = ship_sorts();
    const ShipSort& sort = sorts[static_cast<std::size_t>(state.range(0))];
    KnownShipsView view;
    view.sort = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const KnownShips list = list_known_ships(book, view.filter, sort);
        draw_known_ships(book, view, list, 0, 0);
        benchmark::DoNotOptimize(screen_state().cells.data());
    }
    state.SetLabel(sort.label);
}
BENCHMARK(BM_KnownShipsResort)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The full book with every other ship made another race's (the full game's ship file
// makes all 500 the player's own) and moved next to an own ship: 250 foreign ships, each
// measured against 250 own ones, all of them listed.
Book& mixed_book() {
    static Book book{no_files};
    static bool filled = false;
    if (!filled) {
        const Book& full = bench_book();
        book.entry = full.entry;
        book.race = full.race;
        std::copy(&full.hull_name[0][0], &full.hull_name[0][0] + sizeof full.hull_name, &book.hull_name[0][0]);
        for (std::size_t k = 1; k < book.entry.size(); k += 2) {
            ship_entry& e = book.entry[k];
            e.heading = static_cast<std::int16_t>(k % 359 + 1);
            e.owner = static_cast<std::int16_t>(full.race % race_count + 1);
            // 50 from the own ship before it, so that every foreign ship is a threat.
            e.x = static_cast<std::int16_t>(book.entry[k - 1].x + 30);
            e.y = static_cast<std::int16_t>(book.entry[k - 1].y + 40);
        }
        filled = true;
    }
    return book;
}

// A filter key, the threat view being the dearest: every foreign ship measured against
// every own ship.
void BM_KnownShipsRefilter(benchmark::State& state) {
    Book& book = mixed_book();
    use_headless_terminal();
    KnownShipsView view;
    view.filter.threats_only = state.range(0) == 1;
    view.filter.seen_only = state.range(0) == 0;
    int rows = 0;
    for (auto _ : state) {
        const KnownShips list = list_known_ships(book, view.filter, ship_sorts()[0]);
        draw_known_ships(book, view, list, 0, 0);
        rows = static_cast<int>(list.rows.size());
        benchmark::DoNotOptimize(screen_state().cells.data());
    }
    state.SetLabel((view.filter.threats_only ? "threats, " : "seen, ") + std::to_string(rows) + " rows");
}
BENCHMARK(BM_KnownShipsRefilter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlor::bench
