#pragma once
// Small star maps (xyplan.dat and planet.nm) written for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace vexlor::testing {

struct MapPlanet {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::string name;  // the record's bytes: cut or zero-padded to 20
};

// Writes both files into `dir`, one record per planet in planet-number order. Fewer than
// 500 planets make short files.
void write_star_map(const std::string& dir, const std::vector<MapPlanet>& planets);

}  // namespace vexlor::testing
