#pragma once
// The planet table of the star map (xyplan.dat and planet.nm in the starting directory)
// and the lookup of the planet at a position.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vexlor {

constexpr int planet_slots = 500;

struct planetxy {
    std::int16_t x = 0;
    std::int16_t y = 0;
    char name[20] = {};  // at most 19 characters, padding kept
};

struct PlanetTable {
    std::array<planetxy, planet_slots> planet{};
    // Records 0..count-1 are planets: those that both files hold whole. Records past a
    // short file's end (or all of them, when a file is missing) are not planets: they
    // never match a position and are never in range.
    int count = 0;

    bool is_planet(int k) const { return k >= 0 && k < count; }
};

// Which of the two files could be opened.
struct PlanetFiles {
    bool xyplan_found = false;
    bool names_found = false;

    static constexpr const char* xyplan_missing = "can't find xyplan.dat";
    static constexpr const char* names_missing = "can't find planet.nm";

    bool both() const { return xyplan_found && names_found; }
    // The message of every missing file, run together (xyplan.dat first), or "".
    std::string message() const;
    // The message of the first missing file only, xyplan.dat before planet.nm, or "".
    std::string first_problem() const;
};

// Fills `table` from `dir` + "/xyplan.dat" and "/planet.nm": at most the first 500
// records of each. A file that cannot be opened is not read, and the table then holds
// no planets.
PlanetFiles loadplanets(PlanetTable& table, const std::string& dir);
// Same, from the starting directory.
PlanetFiles loadplanets(PlanetTable& table);
// Fills `table` from two open files.
void read_planets(PlanetTable& table, std::FILE* xyplan, std::FILE* names);

// Writes into `out` (at least 20 bytes) the name of the planet at (x, y), the highest
// numbered when several share the position, or "In deep space".
void checklocation(char* out, const PlanetTable& table, std::int16_t x, std::int16_t y);

}  // namespace vexlor
