#pragma once
// Temporary files that a killed Vexlor left behind.

namespace vexlor {

// Removes, from the directory `dir` (a descriptor, O_PATH will do), the regular files of
// this user that are temporary files of our own saves (is_temporary_name:
// ".vexlor-tmp-" and sixteen letters or digits) and nothing else. Only for a process
// that holds the book's lock, so no save of ours is under way.
void remove_leftovers(int dir);

}  // namespace vexlor
