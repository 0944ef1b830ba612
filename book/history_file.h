#pragma once
// vexlor.hst beside the book: read at start, the turn just merged added, written back
// whole. A file that cannot be used is moved aside, never overwritten, and the history
// starts afresh; the book never depends on it.

#include <optional>
#include <string>

#include "book/history.h"

namespace vexlor {

class Book;

// The history of this session and what its start has to tell the player.
struct TurnHistory {
    History history;
    // What the start tells over the first page (and --write on standard error): a
    // history file that could not be used, turn files that are an earlier turn's, or "".
    std::string notice;
    std::optional<TurnSummary> summary;  // the turn this start recorded, if it did (open_history counts it)
    LastSeen last_seen{};                // each slot's last recorded turn, 0 for none
};

// The history file beside the database file `db_path`.
std::string history_path(const std::string& db_path);

// A digest of the three turn files' bytes; a file that cannot be read counts as absent.
TurnDigest digest_of_turn_files(const std::string& target_file, const std::string& ship_file,
                                const std::string& shipxy_file);

// Reads the history file at `path` (moving aside one that cannot be used), records this
// turn (the merged `entries` refreshed from `sources`, under `digest`) unless it is the
// last turn again, and writes the file back when a turn was added.
TurnHistory start_history(const std::string& path, const EntryTable& entries, const TurnSources& sources,
                          TurnDigest digest, const SourceRaces* races = nullptr);

// The same for the book just built from its files: the history beside its database.
void open_history(Book& book);

}  // namespace vexlor
