// The invented demo game: a host directory with the hull catalogue and the
// star map, and a game directory with race 5's turn files for three turns.
//
// Turn 1 -> turn 2 shows every state a ship can be in: seen this turn,
// refreshed by the position file only, and stale (in none of the files).
// Ship 47, a sighted ship of race 7, is in turn 1 and gone in turn 2.
// Turns 1 to 3 show ships moving: turn 3 has turn 2's movers one turn further
// along their headings, and ship 47 back.
#pragma once

#include <string>
#include <vector>

#include "tools/game_files.h"

namespace vexlor::fixtures {

inline constexpr int demo_race = 5;
inline constexpr int demo_turns = 3;
inline constexpr int hull_count = 105;
inline constexpr int planet_count = 500;
inline constexpr int ship_slots = 500;

// The three turn files of one race. `positions` is indexed by ship id - 1.
struct TurnFiles {
    std::vector<TargetRecord> targets;
    std::vector<ShipRecord> ships;
    std::vector<PositionRecord> positions;
};

// Turn-file names of race 1..11, as the host game names them.
std::string target_file_name(int race);
std::string ship_file_name(int race);
std::string position_file_name(int race);

// The demo's content, for tests that want to know what was written.
std::vector<HullRecord> demo_hulls();
std::vector<PlanetRecord> demo_planets();
TurnFiles demo_turn(int turn);  // turn 1, 2 or 3; anything else gives empty files
TurnFiles full_turn();          // every ship id 1..500 in every file

// Writers; each returns false (after a message on standard error) on failure.
bool write_host(const std::string& dir, const std::vector<HullRecord>& hulls,
                const std::vector<PlanetRecord>& planets);
bool write_turn(const std::string& gamedir, int race, const TurnFiles& files);
bool write_demo_host(const std::string& dir);
bool write_demo_turn(const std::string& gamedir, int turn);
bool write_full_game(const std::string& host, const std::string& gamedir);

}  // namespace vexlor::fixtures
