// The book of the full game: its turn files merged into an empty book and a note of
// full width on every ship, as a player who keeps notes on all 500 ships has it. The
// benchmarks and the terminal byte budgets run on it, so the page they draw is as full
// as a page gets.
#pragma once

#include <string>

namespace vexlor::fixtures {

// Writes `gamedir`/vexlor.dbf from the full game's turn files in `gamedir` (written by
// write_full_game). Ends the program, as Vexlor does, when a turn file is missing or
// the book cannot be written.
void write_full_book(const std::string& gamedir);

}  // namespace vexlor::fixtures
