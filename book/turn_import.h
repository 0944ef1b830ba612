#pragma once
// Merging one turn's files into the book: the target file (ships of other races sighted
// this turn), the ship file (the race's own ships) and the position file (position and
// mass by ship id). Later files win where they overlap; notes are never touched.

#include <array>
#include <cstdint>
#include <cstdio>

#include "book/ship_entry.h"

namespace vexlor {

// Which of this turn's files a slot's ship was taken from: the ship file wins over the
// target file as in the merge; a slot only a position record refreshed is `position`.
enum class TurnSource : std::uint8_t { none, target, own_ship, position };
using TurnSources = std::array<TurnSource, book_slots>;
// Whose files each slot's record of this turn came from: 0 the player's own, M the
// files of allied race M (book/ally_import.h).
using SourceRaces = std::array<std::uint8_t, book_slots>;

// Clears `seen` and `current` in every entry; nothing else.
void clear_turn_flags(EntryTable& entries);
// Each merges one open file, read in whole records to its end; a partial last record
// and records whose ship id has no slot (outside 1..500) are skipped. Given `sources`,
// each also notes there which slots it took from its file.
void merge_targets(EntryTable& entries, std::FILE* target_file, TurnSources* sources = nullptr);
void merge_own_ships(EntryTable& entries, std::FILE* ship_file, TurnSources* sources = nullptr);
void merge_positions(EntryTable& entries, std::FILE* shipxy_file, TurnSources* sources = nullptr);

}  // namespace vexlor
