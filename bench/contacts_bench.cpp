// Contacts, estimates and the planners over a book of 500 full slots: 250 own ships of
// this turn and 250 others (foreign ships last seen one or two turns ago, every fourth a
// contact), each of them close enough to an own ship to be a threat.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/bench_game.h"
#include "book/book.h"
#include "book/intercept.h"
#include "book/known_ships.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "views/intercept_popup.h"
#include "views/known_ships_popup.h"
#include "views/known_ships_screen.h"

namespace vexlor::bench {
namespace {

// The full book, every odd slot made another race's (or a contact) 40 from the own ship
// before it, moving at warp 9 on a heading of its own, recorded one or two turns before
// the history's last (third) turn, so that every one of them has an estimated position.
Book& contacts_book() {
    static Book book{no_files};
    static bool filled = false;
    if (filled) return book;
    const Book& full = bench_book();
    book.entry = full.entry;
    book.race = full.race;
    std::copy(&full.hull_name[0][0], &full.hull_name[0][0] + sizeof full.hull_name, &book.hull_name[0][0]);
    book.hull_spec = full.hull_spec;
    for (std::int16_t turn = 1; turn <= 3; ++turn) book.turn_history.history.turns.push_back({turn, 0, 0, 0});
    book.turn_history.last_seen.fill(3);
    for (std::size_t k = 0; k < book.entry.size(); ++k) {
        ship_entry& e = book.entry[k];
        e.seen = 1;
        if (k % 2 == 0) continue;
        const ship_entry& own = book.entry[k - 1];
        e.owner = k % 4 == 1 ? 0 : static_cast<std::int16_t>(full.race % 11 + 1);
        e.mass = 100;
        e.heading = static_cast<std::int16_t>(k * 37 % 360);
        e.warp = 9;
        e.seen = e.owner == 0 ? 0 : 1;
        const int age = static_cast<int>(k % 3 == 0 ? 2 : 1);
        book.turn_history.last_seen[k] = 3 - age;
        // Placed so that its estimate lands 40 east of the own ship.
        const auto step = course_per_turn(e);
        e.x = static_cast<std::int16_t>(own.x + 40 - age * step->x);
        e.y = static_cast<std::int16_t>(own.y - age * step->y);
    }
    filled = true;
    return book;
}

// J with its measures: every row's estimate, the nearest of 250 own ships, the turns to
// reach it and whether it closes in; then the screen drawn.
void BM_ThreatViewWithEstimates(benchmark::State& state) {
    Book& book = contacts_book();
    use_headless_terminal();
    KnownShipsView view;
    view.filter.threats_only = true;
    view.sort = static_cast<int>(state.range(0));
    int rows = 0;
    for (auto _ : state) {
        const KnownShips list = list_known_ships(book, view.filter, ship_sorts()[static_cast<std::size_t>(view.sort)]);
        draw_known_ships(book, view, list, 0, 0);
        rows = static_cast<int>(list.rows.size());
        benchmark::DoNotOptimize(screen_state().cells.data());
    }
    state.SetLabel(std::string(ship_sorts()[static_cast<std::size_t>(view.sort)].label) + ", " + std::to_string(rows) +
                   " rows");
}
BENCHMARK(BM_ThreatViewWithEstimates)->Arg(0)->Arg(5)->Arg(6)->Unit(benchmark::kMicrosecond);

// I: the plan for one moving target against 250 own ships (each up to 20 turns looked
// at), its rows written, the pop-up drawn, one key, the screen put back.
void BM_InterceptPopup(benchmark::State& state) {
    Book& book = contacts_book();
    HeadlessTerminal& keys = use_headless_terminal();
    const int target = 2;  // slot 1: a contact; 4 (slot 3) is a foreign ship
    for (auto _ : state) {
        keys.plain(key::escape);
        show_intercept(book, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(screen_state().cells.data());
    }
    const InterceptPlan plan = plan_intercept(book, static_cast<int>(state.range(0)));
    state.SetLabel(std::to_string(plan.rows.size()) + " own ships" + (state.range(0) == target ? ", a contact" : ""));
}
BENCHMARK(BM_InterceptPopup)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// The planner's work alone for the same target.
void BM_InterceptPlan(benchmark::State& state) {
    Book& book = contacts_book();
    for (auto _ : state) benchmark::DoNotOptimize(plan_intercept(book, 4).rows.data());
}
BENCHMARK(BM_InterceptPlan)->Unit(benchmark::kMicrosecond);

// L on the same book: 500 rows with their positions now (250 estimates), drawn, Escape,
// the screen put back.
void BM_KnownShipsOpenWithEstimates(benchmark::State& state) {
    Book& book = contacts_book();
    HeadlessTerminal& keys = use_headless_terminal();
    KnownShipsView view;
    for (auto _ : state) {
        keys.plain(key::escape);
        benchmark::DoNotOptimize(known_ships_popup(book, view, 1));
    }
}
BENCHMARK(BM_KnownShipsOpenWithEstimates)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vexlor::bench
