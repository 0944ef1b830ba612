#pragma once
// The turn history: every ship sighting of every turn merged so far, kept beside the book
// in vexlor.hst (docs/history-format.md). This file holds the history in memory, its
// file image in and out, and the recording of one turn; history_file.h reads and writes
// the file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "book/ship_entry.h"
#include "book/turn_import.h"

namespace vexlor {

// A digest of one turn's three files: a turn whose files have the digest of the last
// recorded turn is that turn again.
using TurnDigest = std::uint64_t;

// One ship in one turn, as the book held it after that turn's merge.
struct Sighting {
    std::int16_t turn = 0;
    std::int16_t slot = 0;  // 0..499: ship number - 1
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t warp = 0;
    std::int16_t heading = 0;
    std::int16_t mass = 0;
    std::int16_t owner = 0;
    std::int16_t hull = 0;
    TurnSource source = TurnSource::none;  // never none in a history
    std::uint8_t source_race = 0;          // 0: the player's own files; M: ally race M's
};

struct HistoryTurn {
    std::int16_t number = 0;
    TurnDigest digest = 0;
    std::size_t first = 0;  // its sightings: sightings[first .. first + count)
    std::size_t count = 0;
};

// Turns oldest first, numbered upwards; each turn's sightings in slot order.
struct History {
    std::vector<HistoryTurn> turns;
    std::vector<Sighting> sightings;

    int last_turn() const { return turns.empty() ? 0 : turns.back().number; }
};

// What a start that recorded turn `turn` changed in the book: the counts of
// book/turn_changes.h, each the rows of the list's filter of the same name.
struct TurnSummary {
    int turn = 0;
    int new_ships = 0;
    int seen_again = 0;
    int not_seen = 0;
    int moved = 0;
    int contacts = 0;
    // Of the new and seen again, how many an ally's files gave, by race number - 1.
    std::array<int, race_count> new_from{}, seen_again_from{};
    // The latest earlier turn whose three files had exactly these bytes (files put back
    // from a copy, say), or 0. The turn is recorded all the same.
    int same_files_as = 0;
};
// "Turn 7: 5 new, 12 seen again, 3 not seen this turn, 8 moved, 6 contacts": the
// list's filter names, contacts counted apart; what allies' files gave follows its
// number, "5 new (3 from Lizard)".
std::string summary_text(const TurnSummary& summary);
// "These turn files are the same as turn 3's", or "" when they are no earlier turn's.
std::string same_files_text(const TurnSummary& summary);

// How a file image reads.
enum class HistoryVerdict {
    ok,
    empty,      // no bytes at all
    truncated,  // ends inside the header, inside a record, or inside a turn's records
    not_ours,   // another file's magic text
    newer,      // a version this program does not know
    damaged,    // our magic and version, but records that break the format's rules
};

struct HistoryRead {
    HistoryVerdict verdict = HistoryVerdict::ok;
    History history;  // empty unless the verdict is ok
};

// Reads a whole file image; any bytes, never past `size`.
HistoryRead read_history(const std::uint8_t* data, std::size_t size);
// The file image of `history`.
std::vector<std::uint8_t> encode_history(const History& history);

// The largest history file Vexlor reads, and so the largest it writes: 64 MiB, 6,697
// turns of 500 ships.
constexpr std::size_t largest_history = 64u << 20;
// The highest turn number the file can hold.
constexpr std::int16_t last_turn_number = 32767;

// The size of the file image of `history`.
std::size_t history_bytes(const History& history);

// Adds the ships this turn's files refreshed (those with a source) as the next turn and
// gives its number and which earlier turn had the same files (the counts are
// open_history's, from the book); nothing when `digest` is the last turn's (the same
// turn merged again). `races`, when given, says which slots an ally's files gave. The
// history never outgrows what Vexlor reads: the oldest turns are dropped until its image
// takes at most `largest` bytes; and when the last turn has the last number, the turns
// are first numbered anew from 1 (the oldest dropped first if there are that many turns).
std::optional<TurnSummary> record_turn(History& history, const EntryTable& entries, const TurnSources& sources,
                                       TurnDigest digest, const SourceRaces* races = nullptr,
                                       std::size_t largest = largest_history);

// Numbers the turns 1, 2, 3, ... in their order, their sightings with them, dropping the
// oldest first so that one number is left free after them.
void renumber_turns(History& history);
// Drops the `count` oldest turns and their sightings.
void drop_oldest_turns(History& history, std::size_t count);
// Drops the oldest turns (never the newest) until the image takes at most `largest`
// bytes; how many were dropped.
std::size_t drop_oldest_past(History& history, std::size_t largest);

// The sightings of `slot`, oldest first.
std::vector<Sighting> track_of(const History& history, int slot);

// The last turn each slot (0..499) was recorded in; 0 for a slot never recorded.
using LastSeen = std::array<int, book_slots>;
LastSeen last_seen_turns(const History& history);

}  // namespace vexlor
