#pragma once
// Temporary files that a killed Vexlor left behind.

#include <string>

namespace vexlor {

// Removes, from the directory that holds the book at `db_path`, the regular files that
// are temporary files of our own outputs ("vexlor.<ext>.new-XXXXXX") and nothing else.
// Only for a process that holds the book's lock, so no save of ours is under way.
void remove_leftovers(const std::string& db_path);

}  // namespace vexlor
