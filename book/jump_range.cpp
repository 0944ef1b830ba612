#include "book/jump_range.h"

#include <cmath>

namespace vexlor {

double jump_distance(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y) {
    const double dx = static_cast<double>(to_x) - static_cast<double>(from_x);
    const double dy = static_cast<double>(to_y) - static_cast<double>(from_y);
    // Exact for whole numbers this size; on an axis the root of a square gives back the
    // plain difference.
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<int> planets_in_range(const PlanetTable& table, std::int16_t x, std::int16_t y) {
    std::vector<int> numbers;
    for (int k = 0; k < planet_slots; ++k) {
        if (!table.is_planet(k)) continue;
        const planetxy& p = table.planet[static_cast<std::size_t>(k)];
        if (jump_distance(x, y, p.x, p.y) <= jump_range) numbers.push_back(k + 1);
    }
    return numbers;
}

}  // namespace vexlor
