#pragma once
// The planets a ship can reach in one jump: straight-line distance at most 81.

#include <cstdint>
#include <vector>

#include "book/planets.h"

namespace vexlor {

// How far a ship reaches in one jump, in light-years: the detail window's planets, the
// threat view and the star map's circles all use it.
constexpr int jump_range = 81;

// The distance between two positions, in double precision: 16-bit coordinates can lie
// up to 65535 apart on each axis, so nothing is squared in a 16- or 32-bit integer.
double jump_distance(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y);
// Its square, exact in double precision: what a search for the nearest of many compares
// before it takes one root.
double squared_distance(std::int16_t from_x, std::int16_t from_y, std::int16_t to_x, std::int16_t to_y);

// Whether a distance is within one jump: jump_range itself is, anything beyond is not.
inline bool within_one_jump(double distance) { return distance <= jump_range; }

// The numbers (1..500), in ascending order, of the planets of `table` within
// jump_range of (x, y), the limit itself included. Records that are not planets
// (past a short file's end) are never in range.
std::vector<int> planets_in_range(const PlanetTable& table, std::int16_t x, std::int16_t y);

}  // namespace vexlor
