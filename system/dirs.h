#pragma once
// The two directories the program works in.

#include <string>

namespace vexlor {

// Full path of the directory current at start: where the host game's shared files
// (hullspec.dat, xyplan.dat, planet.nm) are read, and where the program returns at the end.
extern std::string old_dir;
// Full path of the game directory, once it is current.
extern std::string new_dir;

// The path of the file `name` in the game directory: the book, its history and the files
// W writes are all named through it, so every one of them lands in the same place. Just
// `name` (the current directory) while no game directory is set.
std::string game_file(const std::string& name);

// The full path of the current directory, or an empty text if it cannot be had.
std::string current_directory();

}  // namespace vexlor
