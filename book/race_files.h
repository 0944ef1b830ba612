#pragma once
// The race code of the command line and the three turn files it selects.

#include <optional>
#include <string>

#include "book/ship_entry.h"

namespace vexlor {

struct RaceFiles {
    int race = 0;  // 1..11
    std::string target_file;
    std::string shipxy_file;
    std::string ship_file;
};

// The files of race code `code` (1 to 9, a or A, b or B), or nothing for any other code.
std::optional<RaceFiles> race_files_for(char code);

}  // namespace vexlor
