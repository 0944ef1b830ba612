/*
 * Turns lists of records into the byte images of the host game's files and puts them on disk. The
 * encoders append fields in file order through put_i16, put_text and put_junk, so the order of the
 * calls is the layout: dropping or resizing one shifts the rest of the record. They keep no state
 * and do not check values; write_file alone touches the disk and can report failure.
 */
#include "tools/game_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vexlor::fixtures {

// Just the low four bits of the offset count: offset 4 gives 0xE4, and offset 21 (0x15) gives
// 0xE5.
std::uint8_t junk_byte(std::size_t offset) {
    // 0xE0..0xEF repeating: non-zero, and neighbouring bytes differ.
    return static_cast<std::uint8_t>(0xE0u | (offset & 0x0Fu));
}

void put_i16(Bytes& out, std::int16_t value) {
    // The unsigned copy keeps the sign out of the shift: -2 becomes 0xFFFE and goes out as FE, FF.
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFFu));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Appends exactly `width` bytes whatever the text's length. A text that fills the field leaves no
// terminating zero.
void put_text(Bytes& out, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        out.push_back(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
    }
}

// `record_start` is the size of `out` before the record's first byte, so the pattern follows the
// offset within the record, not within the file. out.size() grows with each push and moves that
// offset on.
void put_junk(Bytes& out, std::size_t record_start, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(junk_byte(out.size() - record_start));
    }
}

Bytes encode_target_file(const std::vector<TargetRecord>& records, std::int16_t header) {
    Bytes out;
    out.reserve(turn_file_header_size + records.size() * target_record_size);
    put_i16(out, header);
    for (const auto& r : records) {
        put_i16(out, r.id);
        put_i16(out, r.owner);
        put_i16(out, r.warp);
        put_i16(out, r.x);
        put_i16(out, r.y);
        put_i16(out, r.hull);
        put_i16(out, r.heading);
        put_text(out, r.name, 20);
    }
    return out;
}

Bytes encode_ship_file(const std::vector<ShipRecord>& records, std::int16_t header) {
    Bytes out;
    out.reserve(turn_file_header_size + records.size() * ship_record_size);
    put_i16(out, header);
    for (const auto& r : records) {
        // Taken before the first field is appended. The header counts too: the first record starts
        // at byte 2, the second at 109.
        const std::size_t start = out.size();
        put_i16(out, r.id);      // 0
        put_i16(out, r.owner);   // 2
        put_junk(out, start, 15);  // 4..18
        put_i16(out, r.hull);    // 19, deliberately odd
        put_junk(out, start, 24);  // 21..44
        put_text(out, r.name, 20);  // 45..64
        // 65 + 42 gives 107, which must stay equal to ship_record_size.
        put_junk(out, start, 42);  // 65..106
    }
    return out;
}

// No header here, and no id in the record: the place in the list is the identity. Ship 1 is at
// byte 0 and ship 47 at byte 368, so an id without a ship still needs its record.
Bytes encode_position_file(const std::vector<PositionRecord>& records) {
    Bytes out;
    out.reserve(records.size() * position_record_size);
    for (const auto& r : records) {
        put_i16(out, r.x);
        put_i16(out, r.y);
        put_i16(out, r.unused);
        put_i16(out, r.mass);
    }
    return out;
}

Bytes encode_hullspec(const std::vector<HullRecord>& records) {
    Bytes out;
    out.reserve(records.size() * hull_record_size);
    for (const auto& r : records) {
        const std::size_t start = out.size();
        put_text(out, r.name, 30);  // 0..29
        put_junk(out, start, 10);   // 30..39
        put_i16(out, r.fuel_capacity);  // 40
        put_junk(out, start, 4);    // 42..45
        put_i16(out, r.hull_mass);  // 46
        put_junk(out, start, 2);    // 48..49
        put_i16(out, r.cargo_bays);    // 50
        put_i16(out, r.fighter_bays);  // 52
        put_i16(out, r.torpedo_bays);  // 54
        put_i16(out, r.beam_weapons);  // 56
        // Fills the record up to hull_record_size, 58 + 2 = 60.
        put_junk(out, start, 2);    // 58..59
    }
    return out;
}

// The names go out separately through encode_planet_names; the two files match by position, so
// both need the same list in the same order.
Bytes encode_xyplan(const std::vector<PlanetRecord>& records) {
    Bytes out;
    out.reserve(records.size() * xyplan_record_size);
    for (const auto& r : records) {
        put_i16(out, r.x);
        put_i16(out, r.y);
        put_i16(out, r.extra);
    }
    return out;
}

Bytes encode_planet_names(const std::vector<PlanetRecord>& records) {
    Bytes out;
    out.reserve(records.size() * planet_name_size);
    for (const auto& r : records) put_text(out, r.name, planet_name_size);
    return out;
}

bool write_file(const std::string& path, const Bytes& bytes) {
    const std::filesystem::path target(path);
    // A bare file name has no parent, so there is no directory to create.
    if (target.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        if (ec) {
            std::fprintf(stderr, "cannot create directory %s: %s\n",
                         target.parent_path().string().c_str(), ec.message().c_str());
            return false;
        }
    }
    // Binary mode keeps a 0x0A byte from being expanded on platforms that translate line ends.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "cannot open %s for writing: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    // An empty list skips fwrite and still leaves an empty file behind.
    const bool wrote = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved now because fclose may change errno.
    const int write_errno = errno;
    // Closing flushes buffered bytes, so a full disk may show up just here. It also runs after a
    // failed write, to release the handle.
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(),
                     std::strerror(wrote ? errno : write_errno));
        return false;
    }
    return true;
}

}  // namespace vexlor::fixtures
