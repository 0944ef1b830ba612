// The star map: xyplan.dat and planet.nm read together, then positions looked up.
// Input: split (2 bytes, the length of the xyplan part modulo what is left), a probe
// position (x, y: 2 bytes each), then the xyplan part and the planet.nm part.

#include <memory>
#include <string>

#include "book/planets.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;

namespace {

// The name checklocation must give for (x, y): the highest numbered planet there.
std::string expected_location(const PlanetTable& table, std::int16_t x, std::int16_t y) {
    for (int k = table.count - 1; k >= 0; --k) {
        const planetxy& p = table.planet[static_cast<std::size_t>(k)];
        if (p.x == x && p.y == y) return std::string(text_of(p.name));
    }
    return "In deep space";
}

void probe(const PlanetTable& table, std::int16_t x, std::int16_t y) {
    // Exactly the 20 bytes the contract promises, on the heap so a longer write is caught.
    const auto out = std::make_unique<char[]>(20);
    checklocation(out.get(), table, x, y);
    check(std::memchr(out.get(), '\0', 20) != nullptr, "location without terminator");
    check(expected_location(table, x, y) == out.get(), "location names the wrong planet");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const std::size_t rest = size - 6;
    const std::size_t split = static_cast<std::uint16_t>(get_i16(data)) % (rest + 1);
    const std::uint8_t* xyplan = data + 6;
    static PlanetTable table;
    {
        fuzz::InputFile positions(xyplan, split);
        fuzz::InputFile names(xyplan + split, rest - split);
        read_planets(table, positions.get(), names.get());
    }

    std::size_t whole = split / 6 < (rest - split) / 20 ? split / 6 : (rest - split) / 20;
    if (whole > planet_slots) whole = planet_slots;
    check(table.count == static_cast<int>(whole), "planet count not the records both files hold");
    for (int k = 0; k < planet_slots; ++k) {
        const planetxy& p = table.planet[static_cast<std::size_t>(k)];
        check(p.name[19] == '\0', "planet name without terminator");
        check(table.is_planet(k) == (k < table.count), "is_planet disagrees with count");
    }

    probe(table, get_i16(data + 2), get_i16(data + 4));
    if (table.count > 0) {
        const planetxy& first = table.planet[0];
        const planetxy& last = table.planet[static_cast<std::size_t>(table.count - 1)];
        probe(table, first.x, first.y);
        probe(table, last.x, last.y);
    }
    return 0;
}
