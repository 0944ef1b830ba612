#include "book/jump_range.h"

#include <cmath>

namespace vexlor {

double squared_distance(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y) {
    const double dx = static_cast<double>(to_x) - static_cast<double>(from_x);
    const double dy = static_cast<double>(to_y) - static_cast<double>(from_y);
    return dx * dx + dy * dy;  // exact: at most 2 x 65535², far below 2^53
}

double jump_distance(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y) {
    // On an axis the root of a square gives back the plain difference.
    return std::sqrt(squared_distance(from_x, from_y, to_x, to_y));
}

std::vector<int> planets_in_range(const PlanetTable& table, std::int16_t x, std::int16_t y) {
    std::vector<int> numbers;
    for (int k = 0; k < planet_slots; ++k) {
        if (!table.is_planet(k)) continue;
        const planetxy& p = table.planet[static_cast<std::size_t>(k)];
        if (within_one_jump(jump_distance(x, y, p.x, p.y))) numbers.push_back(k + 1);
    }
    return numbers;
}

}  // namespace vexlor
