/*
 * Builds both star-map files in one pass over the planets, so the same record number in each means
 * the same planet: 6 bytes of position, 20 bytes of name.
 */
#include "support/star_map.h"

#include "book/records.h"
#include "support/temp_dir.h"

namespace vexlor::testing {

void write_star_map(const std::string& dir, const std::vector<MapPlanet>& planets) {
    std::vector<std::uint8_t> positions;
    std::vector<std::uint8_t> names;
    for (const MapPlanet& p : planets) {
        std::uint8_t record[6] = {};
        put_i16(record + 0, p.x);
        put_i16(record + 2, p.y);
        put_i16(record + 4, 0x7A5C);  // the unused third word: noise
        positions.insert(positions.end(), record, record + 6);
        // A name of 20 bytes leaves no terminating zero; "Vey" gets 17 zeros.
        std::string name = p.name.substr(0, 20);
        name.resize(20, '\0');
        names.insert(names.end(), name.begin(), name.end());
    }
    write_bytes(dir + "/xyplan.dat", positions);
    write_bytes(dir + "/planet.nm", names);
}

}  // namespace vexlor::testing
