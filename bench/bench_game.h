#pragma once
// The full game the benchmarks run on: 500 ships in every turn file, a database of 500
// entries with notes, 105 hulls and 500 planets, written once into a scratch directory
// that is removed when the program ends.

#include <cstdint>
#include <string>

#include "book/race_files.h"
#include "book/book.h"
#include "book/history.h"

namespace vexlor::bench {

struct BenchGame {
    std::string host;     // hull catalogue and star map; old_dir points here
    std::string gamedir;  // turn files and vexlor.dbf; the current directory
    std::string db_path;
    RaceFiles files;
};

// Writes the game on the first call (and makes it current); ends the program with a
// message if it cannot.
const BenchGame& bench_game();

// The Book of the full game, built once and kept for the run (never written back).
Book& bench_book();

// The position (a planet's) with the most planets within one jump, and their number.
struct CrowdedSpot {
    std::int16_t x = 0;
    std::int16_t y = 0;
    int in_range = 0;
};
CrowdedSpot crowded_spot();

// A long game's history of the full game: turns 1 to 100, every one of the 500 ships in
// every turn, each wandering by up to 57 in either axis a turn and never standing still,
// to end where the full game's book has it. Built once and kept for the run.
inline constexpr int long_history_turns = 100;
const History& long_history();

}  // namespace vexlor::bench
