#pragma once
// The two directories the program works in.

#include <string>

namespace vexlor {

// Full path of the directory current at start: where the host game's shared files
// (hullspec.dat, xyplan.dat, planet.nm) are read, and where the program returns at the end.
extern std::string old_dir;
// Full path of the game directory, once it is current: where the book is; every other
// file there is named beside the book (file_beside).
extern std::string new_dir;

// The file `name` in the directory of the file `path` (beside it): "a/vexlor.dbf" and
// "vexlor.hst" give "a/vexlor.hst"; a path without a slash gives `name` itself. The game
// directory is where the book is: every file Vexlor keeps or writes there (the history,
// the relations, W's files) is named beside the book's path.
std::string file_beside(const std::string& path, const std::string& name);
// The directory part of `path` without its last slash: "a" for "a/vexlor.dbf", "" for
// a path without a slash.
std::string directory_of(const std::string& path);

// The full path of the current directory, or an empty text if it cannot be had.
std::string current_directory();

}  // namespace vexlor
