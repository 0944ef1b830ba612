#include "book/ship_entry.h"

#include <cstring>

#include "book/records.h"

namespace vexlor {

const char race_names[race_count][20] = {
    "Federation", "Lizard", "Birdmen", "Fascist", "Privateer",   "Cyborg",
    "Crystalline", "Evil Empire", "Robot", "Rebel", "Colonies",
};

void encode_entry(const ship_entry& e, std::uint8_t* b) {
    put_i16(b + 0, e.id);
    put_i16(b + 2, e.x);
    put_i16(b + 4, e.y);
    put_i16(b + 6, e.warp);
    put_i16(b + 8, e.heading);
    put_i16(b + 10, e.mass);
    put_i16(b + 12, e.owner);
    put_i16(b + 14, e.seen);
    put_i16(b + 16, e.current);
    std::memcpy(b + 18, e.name, sizeof e.name);
    put_i16(b + 38, e.hull);
    std::memcpy(b + 40, e.notes, sizeof e.notes);
}

void decode_entry(ship_entry& e, const std::uint8_t* b) {
    e.id = get_i16(b + 0);
    e.x = get_i16(b + 2);
    e.y = get_i16(b + 4);
    e.warp = get_i16(b + 6);
    e.heading = get_i16(b + 8);
    e.mass = get_i16(b + 10);
    e.owner = get_i16(b + 12);
    e.seen = get_i16(b + 14);
    e.current = get_i16(b + 16);
    std::memcpy(e.name, b + 18, sizeof e.name);  // taken as stored, terminator or not
    e.hull = get_i16(b + 38);
    std::memcpy(e.notes, b + 40, sizeof e.notes);
}

std::string race_label(std::int16_t owner) {
    if (names_race(owner)) return race_names[owner - 1];
    return "race " + std::to_string(owner);
}

}  // namespace vexlor
