#include "bench/bench_game.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "book/book.h"
#include "system/dirs.h"
#include "book/jump_range.h"
#include "book/planets.h"
#include "tools/demo_game.h"
#include "tools/full_book.h"
#include "tools/long_history.h"

namespace vexlor::bench {
namespace {

[[noreturn]] void give_up(const std::string& why) {
    std::fprintf(stderr, "vexlor_bench: %s\n", why.c_str());
    std::exit(1);
}

// The scratch directory, removed at the end of the run.
struct Scratch {
    std::string path;
    ~Scratch() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

Scratch scratch;

// In memory where the system has a memory file system: the files are read from the page
// cache either way, and the database write at each Book's end (with its fsync), which
// runs between timed iterations, then costs no disk time.
std::filesystem::path scratch_parent() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::string make_scratch_dir() {
    std::string pattern = (scratch_parent() / "vexlor-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) give_up("cannot make a scratch directory: " + std::string(std::strerror(errno)));
    return pattern;
}

BenchGame write_game() {
    BenchGame game;
    scratch.path = make_scratch_dir();
    game.host = scratch.path + "/host";
    game.gamedir = scratch.path + "/game";
    if (!fixtures::write_full_game(game.host, game.gamedir)) give_up("cannot write the full game");
    if (chdir(game.gamedir.c_str()) != 0) give_up("cannot enter " + game.gamedir);
    old_dir = game.host;
    new_dir = game.gamedir;
    game.db_path = game.gamedir + "/vexlor.dbf";
    const auto files = race_files_for(static_cast<char>('0' + fixtures::demo_race));
    if (!files) give_up("no files for the demo race");
    game.files = *files;
    fixtures::write_full_book(game.gamedir);
    return game;
}

}  // namespace

const BenchGame& bench_game() {
    static const BenchGame game = write_game();
    return game;
}

Book& bench_book() {
    const BenchGame& game = bench_game();
    // Never destroyed, so never saved: the real program's starts of the terminal figures
    // replace the book file meanwhile, and a save to the file this one read would fail.
    static Book* book = new Book(game.db_path, game.files.target_file, game.files.shipxy_file, game.files.ship_file);
    book->race = game.files.race;
    return *book;
}

const History& long_history() {
    static const History history = fixtures::wandering_history(bench_book().entry, bench_book().race, long_history_turns);
    return history;
}

CrowdedSpot crowded_spot() {
    bench_game();
    PlanetTable table;
    if (!loadplanets(table).both()) give_up("cannot read the star map");
    CrowdedSpot best;
    for (int k = 0; k < table.count; ++k) {
        const planetxy& p = table.planet[static_cast<std::size_t>(k)];
        const int count = static_cast<int>(planets_in_range(table, p.x, p.y).size());
        if (count > best.in_range) best = {p.x, p.y, count};
    }
    return best;
}

}  // namespace vexlor::bench
