/*
 * Makes a scratch directory the current one, holding a zeroed hull catalogue and zero-length turn
 * files, and opens books there.
 */
#include "support/empty_game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "system/dirs.h"

namespace vexlor::testing {

EmptyGame::EmptyGame() : saved_cwd_(current_directory()), dirs_(dir_.path(), dir_.path()) {
    write_bytes(dir_.file("hullspec.dat"), std::vector<std::uint8_t>(60 * 105, 0));
    for (const char* name : {"target5.dat", "ship5.dat", "shipxy5.dat"}) write_bytes(dir_.file(name), {});
    if (chdir(dir_.path().c_str()) != 0) {
        std::perror("empty game");
        std::abort();
    }
}

// Steps out of the scratch directory before dir_, which is destroyed after this body.
EmptyGame::~EmptyGame() {
    if (chdir(saved_cwd_.c_str()) != 0) std::perror("back from the empty game");
}

std::unique_ptr<Book> EmptyGame::open_book() const {
    // The turn files go by bare names, so they are found only while the constructor's chdir holds.
    auto book = std::make_unique<Book>(db(), "target5.dat", "shipxy5.dat", "ship5.dat");
    book->race = 5;
    return book;
}

}  // namespace vexlor::testing
