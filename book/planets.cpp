/*
 * Loads the planet table from two files that run in step, positions in one and names in the other,
 * and looks planets up by position. loadplanets opens both and reads only when both are there;
 * read_planets then pairs record with record. The table's count marks how far the records are
 * planets, and checklocation searches no further.
 */
#include "book/planets.h"

#include <cstring>

#include "system/dirs.h"
#include "system/input_file.h"
#include "book/records.h"

namespace vexlor {

std::string PlanetFiles::message() const {
    std::string text;
    if (!xyplan_found) text += xyplan_missing;
    if (!names_found) text += names_missing;
    return text;
}

std::string PlanetFiles::first_problem() const {
    if (!xyplan_found) return xyplan_missing;
    if (!names_found) return names_missing;
    return {};
}

void read_planets(PlanetTable& table, std::FILE* xyplan, std::FILE* names) {
    table = PlanetTable{};
    std::uint8_t position[6];
    std::uint8_t name[20];
    // The count is tested first, so a full table reads nothing more. A planet is counted only once
    // both of its records came in whole, so the shorter file sets the number.
    while (table.count < planet_slots && read_record(xyplan, position, sizeof position) &&
           read_record(names, name, sizeof name)) {
        planetxy& p = table.planet[static_cast<std::size_t>(table.count)];
        p.x = get_i16(position + 0);
        p.y = get_i16(position + 2);
        get_text(p.name, name);
        ++table.count;
    }
}

PlanetFiles loadplanets(PlanetTable& table, const std::string& dir) {
    FilePtr xyplan = open_for_reading(dir + "/xyplan.dat");
    FilePtr names = open_for_reading(dir + "/planet.nm");
    PlanetFiles found{xyplan != nullptr, names != nullptr};
    if (found.both()) {
        read_planets(table, xyplan.get(), names.get());
    } else {
        table = PlanetTable{};  // no planets
    }
    return found;
}

PlanetFiles loadplanets(PlanetTable& table) { return loadplanets(table, old_dir); }

void checklocation(char* out, const PlanetTable& table, std::int16_t x, std::int16_t y) {
    bool found = false;
    for (int k = 0; k < table.count; ++k) {
        const planetxy& p = table.planet[static_cast<std::size_t>(k)];
        // The search goes on after a match, so a later planet at the same position overwrites the
        // earlier name.
        if (p.x == x && p.y == y) {
            std::memcpy(out, p.name, sizeof p.name);
            out[19] = '\0';
            found = true;
        }
    }
    if (!found) std::memcpy(out, "In deep space", 14);
}

}  // namespace vexlor
