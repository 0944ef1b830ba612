#pragma once
// The full game the benchmarks run on: 500 ships in every turn file, a database of 500
// entries with notes, 105 hulls and 500 planets, written once into a scratch directory
// that is removed when the program ends.

#include <string>

#include "app/race_files.h"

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

}  // namespace vexlor::bench
