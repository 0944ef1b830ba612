/*
 * Holds the race names and looks one up by race number, falling back to the number itself outside
 * 1 to 11.
 */
#include "book/ship_entry.h"

namespace vexlor {

const char race_names[race_count][20] = {
    "Federation", "Lizard", "Birdmen", "Fascist", "Privateer",   "Cyborg",
    "Crystalline", "Evil Empire", "Robot", "Rebel", "Colonies",
};

std::string race_label(std::int16_t owner) {
    if (names_race(owner)) return race_names[owner - 1];
    return "race " + std::to_string(owner);
}

}  // namespace vexlor
