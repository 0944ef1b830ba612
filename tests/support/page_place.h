#pragma once
// Where a ship stands on the page view, as a test writes it out instead of working it out
// with the program's own page arithmetic.

#include <map>

namespace vexlor::testing {

struct PagePlace {
    int page;  // 1..25
    int line;  // 1..20 on that page
    int row;   // the screen row of that line
};

// Ship number -> its place, for the ships a test needs.
using PagePlaces = std::map<int, PagePlace>;

}  // namespace vexlor::testing
