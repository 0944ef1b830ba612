// The star map of a long game: vexlor.svg written with every track of a 100-turn
// history of all 500 ships, over the full game's book and star map.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "book/atomic_file.h"
#include "book/book.h"
#include "book/planets.h"
#include "reports/star_map.h"

namespace vexlor::bench {
namespace {

constexpr int history_turns = 100;

// A history of every slot in every turn: each ship wanders from its book position by up
// to a jump a turn, never standing still, so every segment of every track is drawn. The
// walk ends where the book has the ship.
std::unique_ptr<ShipTracks> hundred_turns_of_500_ships(const Book& book) {
    auto tracks = std::make_unique<ShipTracks>();
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> step(-57, 57);
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        std::vector<TrackPoint>& points = tracks->by_slot[static_cast<std::size_t>(slot)];
        points.resize(history_turns);
        int x = e.x, y = e.y;
        for (int turn = history_turns; turn >= 1; --turn) {
            points[static_cast<std::size_t>(turn - 1)] = {turn, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
            const int dx = step(random);
            x = std::clamp(x + (dx == 0 ? 1 : dx), 0, 4000);
            y = std::clamp(y + step(random), 0, 4000);
        }
    }
    tracks->current_turn = history_turns;
    return tracks;
}

// The ships whose track the picture draws.
int tracks_drawn(const std::string& svg) {
    int count = 0;
    for (auto at = svg.find("<g class=\"track "); at != std::string::npos; at = svg.find("<g class=\"track ", at + 1)) {
        ++count;
    }
    return count;
}

// What W does for the map: the picture made and vexlor.svg replaced in the game directory.
void BM_StarMapWith100TurnsOf500Tracks(benchmark::State& state) {
    const Book& book = bench_book();
    PlanetTable planets;
    if (!loadplanets(planets).both()) {
        state.SkipWithError("cannot read the star map");
        return;
    }
    const auto tracks = hundred_turns_of_500_ships(book);
    const std::string path = bench_game().gamedir + "/vexlor.svg";
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = star_map_svg(book, planets, tracks.get());
        if (!replace_file(path, reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size())) {
            state.SkipWithError("cannot write vexlor.svg");
            return;
        }
        bytes = svg.size();
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
    state.counters["tracks_drawn"] = static_cast<double>(tracks_drawn(star_map_svg(book, planets, tracks.get())));
}
BENCHMARK(BM_StarMapWith100TurnsOf500Tracks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vexlor::bench
