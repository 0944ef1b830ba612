// A game whose texts are built to break a page that takes them as markup: ship names,
// planet names and notes that would close a script or an element, open a tag or an
// attribute, or hide in a JSON string. The browser map's test shows them and checks
// that they appear as typed and run nothing.
#pragma once

#include <string>
#include <vector>

namespace vexlor::fixtures {

// The hostile texts, as written: the first ship names, planet names and notes.
const std::vector<std::string>& hostile_ship_names();
const std::vector<std::string>& hostile_planet_names();
const std::vector<std::string>& hostile_notes();

// Writes the demo host with the first planets renamed, turn 1 of the demo with the first
// sighted and own ships renamed, and a book of that turn with hostile notes on those
// ships. False after a message when a file cannot be written.
bool write_hostile_game(const std::string& host, const std::string& gamedir);

}  // namespace vexlor::fixtures
