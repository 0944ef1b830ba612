// Writers for the host game's files, used by the tests and the demo game.
//
// Every encoder builds its bytes explicitly: 16-bit signed integers least
// significant byte first, texts as raw bytes in fixed-width fields. Nothing
// depends on the host's byte order or on struct layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vexlor::fixtures {

using Bytes = std::vector<std::uint8_t>;

// Record sizes of the files written here.
inline constexpr std::size_t target_record_size = 34;
inline constexpr std::size_t ship_record_size = 107;
inline constexpr std::size_t position_record_size = 8;
inline constexpr std::size_t hull_record_size = 60;
inline constexpr std::size_t xyplan_record_size = 6;
inline constexpr std::size_t planet_name_size = 20;
inline constexpr std::size_t turn_file_header_size = 2;

// The byte written at offset `offset` of a record wherever the reader is
// meant to ignore the record's content. Never zero, and it differs from one
// offset to the next, so a reader that takes a field from the wrong place
// gets a value no test expects.
std::uint8_t junk_byte(std::size_t offset);

// A sighted ship of another race (target file).
struct TargetRecord {
    std::int16_t id = 0;
    std::int16_t owner = 0;
    std::int16_t warp = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t hull = 0;
    std::int16_t heading = 0;
    std::string name;  // raw bytes; zero-padded or cut to 20
};

// One of the race's own ships (ship file).
struct ShipRecord {
    std::int16_t id = 0;
    std::int16_t owner = 0;
    std::int16_t hull = 0;
    std::string name;  // raw bytes; zero-padded or cut to 20
};

// Position and mass of one ship id (position file); mass 0 means no ship.
struct PositionRecord {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t unused = 0;
    std::int16_t mass = 0;
};

// One hull of the hull catalogue.
struct HullRecord {
    std::string name;  // raw bytes, any blank padding included; zero-padded or cut to 30
    std::int16_t fuel_capacity = 0;
    std::int16_t hull_mass = 0;
    std::int16_t cargo_bays = 0;
    std::int16_t fighter_bays = 0;
    std::int16_t torpedo_bays = 0;
    std::int16_t beam_weapons = 0;
};

// One planet of the star map: position (xyplan.dat) and name (planet.nm).
struct PlanetRecord {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t extra = 0;  // third word of the position record
    std::string name;        // raw bytes; zero-padded or cut to 20
};

// Low-level pieces, shared by the encoders.
void put_i16(Bytes& out, std::int16_t value);
void put_text(Bytes& out, const std::string& text, std::size_t width);
void put_junk(Bytes& out, std::size_t record_start, std::size_t count);

// Whole files. The turn files start with a 2-byte header of the given value.
Bytes encode_target_file(const std::vector<TargetRecord>& records, std::int16_t header = 0);
Bytes encode_ship_file(const std::vector<ShipRecord>& records, std::int16_t header = 0);
Bytes encode_position_file(const std::vector<PositionRecord>& records);
Bytes encode_hullspec(const std::vector<HullRecord>& records);
Bytes encode_xyplan(const std::vector<PlanetRecord>& records);
Bytes encode_planet_names(const std::vector<PlanetRecord>& records);

// Writes `bytes` to `path`, creating missing parent directories. On failure
// prints the reason to standard error and returns false.
bool write_file(const std::string& path, const Bytes& bytes);

}  // namespace vexlor::fixtures
