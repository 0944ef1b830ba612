#pragma once
// vexlor.rel beside the book: the player's relations, read at start and written back
// only when the player changes one, so a file that could not be read is kept as it is.

#include <string>

#include "book/relations.h"

namespace vexlor {

// The relations file beside the database file `db_path`.
std::string relations_path(const std::string& db_path);

struct RelationsFile {
    Relations relations;  // every race an enemy when there is no file or it cannot be used
    std::string notice;   // why a file that is there could not be used, or ""
};

// Reads the relations file at `path`; a missing file is no fault.
RelationsFile load_relations(const std::string& path);
// Replaces the file at `path` with `relations` (the race `own` left out); false when it
// cannot be written.
bool save_relations(const std::string& path, const Relations& relations, int own);

}  // namespace vexlor
