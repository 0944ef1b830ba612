/*
 * Decodes the hull catalogue's 60-byte records one after another into two parallel tables, so that
 * names[i] and specs[i] describe the same hull.
 */
#include "book/hull_table.h"

#include <cstring>

#include "system/input_file.h"
#include "book/records.h"

namespace vexlor {

void read_hull_table(std::FILE* file, char (&names)[hull_slots][40], std::array<hull_record, hull_slots>& specs) {
    constexpr std::size_t name_bytes = 30;
    std::memset(names, 0, sizeof names);
    specs.fill(hull_record{});
    std::uint8_t r[60];
    for (std::size_t i = 0; i < specs.size(); ++i) {
        // A record cut short ends the read before any of it is stored, so its slot stays cleared.
        if (!read_record(file, r, sizeof r)) break;
        std::memcpy(names[i], r, name_bytes);
        names[i][name_bytes] = '\0';
        hull_record& h = specs[i];
        h.fuel_capacity = get_i16(r + 40);
        h.hull_mass = get_i16(r + 46);
        h.cargo_bays = get_i16(r + 50);
        h.fighter_bays = get_i16(r + 52);
        h.torpedo_bays = get_i16(r + 54);
        h.beam_weapons = get_i16(r + 56);
    }
}

}  // namespace vexlor
