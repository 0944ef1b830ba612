#include "book/race_files.h"

namespace vexlor {

int race_of_code(char code) {
    if (code >= '1' && code <= '9') return code - '0';
    if (code == 'a' || code == 'A') return 10;
    if (code == 'b' || code == 'B') return 11;
    return 0;
}

char race_code(int race) { return race <= 9 ? static_cast<char>('0' + race) : static_cast<char>('a' + race - 10); }

std::optional<RaceFiles> race_files_for(char code) {
    const int race = race_of_code(code);
    if (race == 0) return std::nullopt;
    const std::string n = std::to_string(race);
    return RaceFiles{race, "target" + n + ".dat", "shipxy" + n + ".dat", "ship" + n + ".dat"};
}

}  // namespace vexlor
