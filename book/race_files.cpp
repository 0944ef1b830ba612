/*
 * Turns a one-character race code into its number and puts that number into three file names, so
 * 'a' gives target10.dat.
 */
#include "book/race_files.h"

namespace vexlor {
std::optional<RaceFiles> race_files_for(char code) {
    const int race = race_of_code(code);
    if (race == 0) return std::nullopt;
    const std::string n = std::to_string(race);
    return RaceFiles{race, "target" + n + ".dat", "shipxy" + n + ".dat", "ship" + n + ".dat"};
}

}  // namespace vexlor
