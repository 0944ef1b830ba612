#pragma once
// Merging one turn's files into the book: the target file (ships of other races sighted
// this turn), the ship file (the race's own ships) and the position file (position and
// mass by ship id). Later files win where they overlap; notes are never touched.

#include <cstdio>

#include "book/ship_entry.h"

namespace vexlor {

// Clears `seen` and `current` in every entry; nothing else.
void clear_turn_flags(EntryTable& entries);
// Each merges one open file, read in whole records to its end; a partial last record
// and records whose ship id has no slot (outside 1..500) are skipped.
void merge_targets(EntryTable& entries, std::FILE* target_file);
void merge_own_ships(EntryTable& entries, std::FILE* ship_file);
void merge_positions(EntryTable& entries, std::FILE* shipxy_file);

}  // namespace vexlor
