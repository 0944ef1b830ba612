#include "support/demo_tracks.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "book/history_file.h"
#include "system/dirs.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"
#include "tools/demo_game.h"

namespace vexlor::testing {
namespace {

// Makes `dir` current for the length of a scope.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) : saved_(current_directory()) { change(dir); }
    ~InDirectory() { change(saved_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    static void change(const std::string& dir) {
        if (chdir(dir.c_str()) == 0) return;
        std::perror(dir.c_str());
        std::abort();
    }
    std::string saved_;
};

void record_turn(const Book& book, int turn, ShipTracks& tracks) {
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        if (e.current != 0) tracks.by_slot[static_cast<std::size_t>(slot)].push_back({turn, e.x, e.y});
    }
}

}  // namespace

DemoAfterThreeTurns demo_after_three_turns() {
    const TempDir host;
    const std::string game = host.file("game1");
    DemoAfterThreeTurns demo;
    if (!fixtures::write_demo_host(host.path())) std::abort();
    const DirsFor dirs(host.path(), game);
    for (int turn = 1; turn <= 3; ++turn) {
        if (!fixtures::write_demo_turn(game, turn)) std::abort();
        const InDirectory in_game(game);
        demo.book.reset();  // the last turn's book saved first, as at the end of a session
        demo.book = std::make_unique<Book>(game + "/vexlor.dbf", "target5.dat", "shipxy5.dat", "ship5.dat");
        demo.book->race = fixtures::demo_race;
        open_history(*demo.book);  // as every start does: the positions' ages come from it
        record_turn(*demo.book, turn, demo.tracks);
    }
    demo.tracks.current_turn = 3;
    loadplanets(demo.planets, host.path());
    // A copy that saves nowhere: the scratch directory goes when this returns.
    auto kept = std::make_unique<Book>(no_files);
    kept->entry = demo.book->entry;
    kept->race = demo.book->race;
    kept->turn_history = demo.book->turn_history;
    std::copy(&demo.book->hull_name[0][0], &demo.book->hull_name[0][0] + sizeof demo.book->hull_name,
              &kept->hull_name[0][0]);
    kept->hull_spec = demo.book->hull_spec;
    {
        const InDirectory in_game(game);
        demo.book = std::move(kept);
    }
    return demo;
}

}  // namespace vexlor::testing
