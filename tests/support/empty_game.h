#pragma once
// The smallest game the Book's real constructor loads: one scratch directory that is both
// the starting and the game directory, holding an empty hull catalogue and empty turn
// files of race 5. While the object lives the directory is current and old_dir names it.

#include <memory>
#include <string>

#include "book/book.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace vexlor::testing {

class EmptyGame {
public:
    EmptyGame();
    ~EmptyGame();
    EmptyGame(const EmptyGame&) = delete;
    EmptyGame& operator=(const EmptyGame&) = delete;

    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }
    std::string db() const { return dir_.file("vexlor.dbf"); }
    // A Book made by the real constructor on this game; destroying it saves to db().
    std::unique_ptr<Book> open_book() const;

private:
    TempDir dir_;
    std::string saved_cwd_;
    DirsFor dirs_;
};

}  // namespace vexlor::testing
