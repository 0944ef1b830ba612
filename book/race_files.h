#pragma once
// The race code of the command line and the three turn files it selects.

#include <optional>
#include <string>

namespace vexlor {

struct RaceFiles {
    int race = 0;  // 1..11
    std::string target_file;
    std::string shipxy_file;
    std::string ship_file;
};

// The race number (1..11) of race code `code` (1 to 9, a or A, b or B), 0 for any other.
int race_of_code(char code);

// The lower-case code of race number `race` (1..11): '1'..'9', 'a', 'b'.
char race_code(int race);

// The files of race code `code` (1 to 9, a or A, b or B), or nothing for any other code.
std::optional<RaceFiles> race_files_for(char code);

}  // namespace vexlor
