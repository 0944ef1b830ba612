// A long game's history for a full book: every ship in every turn, wandering up to 57 in
// either axis a turn and never standing still, to end where the book has it. The
// benchmarks time the history and the maps on it; vexlor-mkgame --full --history writes
// it beside the full game's book, for the browser map's test.
#pragma once

#include <string>

#include "book/history.h"

namespace vexlor::fixtures {

inline constexpr int long_history_turns = 100;

// Turns 1 to `turns` of every slot of `entries`, the ships of `player_race` recorded as
// taken from the own ship file.
History wandering_history(const EntryTable& entries, int player_race, int turns = long_history_turns);

// Writes `gamedir`/vexlor.hst: the wandering history of the book `gamedir`/vexlor.dbf
// (written by write_full_book) and its turn files; false after a message when it cannot
// be written.
bool write_long_history(const std::string& gamedir);

}  // namespace vexlor::fixtures
