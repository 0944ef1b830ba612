// Writes the starting corpus of every fuzz target: small invented files of each format,
// well formed and with the usual damage (short, long, partial record, ids without a
// slot, names without a terminator).
//
// Usage: vexlor-fuzz-seeds DIR   (writes DIR/<target>/<seed>)

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "book/database_file.h"
#include "book/records.h"
#include "book/ship_entry.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using vexlor::put_i16;

void put_text(Bytes& b, std::size_t at, const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width && i < text.size(); ++i) b[at + i] = static_cast<std::uint8_t>(text[i]);
}

void append(Bytes& file, const Bytes& more) { file.insert(file.end(), more.begin(), more.end()); }

const char* const ship_names[] = {"Quarrel", "Tin Lantern", "Nineteen characters", "Twenty characters!!!",
                                  "  padded  ", "\x1b[2Jescape", "\x01\x7f\xff bytes"};

Bytes target_record(std::int16_t id, int n) {
    Bytes r(34, 0);
    const std::int16_t words[] = {id, static_cast<std::int16_t>(1 + n % 11), static_cast<std::int16_t>(n % 10),
                                  static_cast<std::int16_t>(1200 + 37 * n), static_cast<std::int16_t>(2900 - 11 * n),
                                  static_cast<std::int16_t>(1 + n * 13 % 105), static_cast<std::int16_t>(n * 45 % 360)};
    for (std::size_t i = 0; i < 7; ++i) put_i16(&r[2 * i], words[i]);
    put_text(r, 14, ship_names[n % 7], 20);
    return r;
}

Bytes ship_record(std::int16_t id, int n) {
    Bytes r(107, static_cast<std::uint8_t>(0x40 + n));
    put_i16(&r[0], id);
    put_i16(&r[2], 5);
    put_i16(&r[19], static_cast<std::int16_t>(1 + n * 7 % 105));
    std::fill(r.begin() + 45, r.begin() + 65, 0);
    put_text(r, 45, ship_names[n % 7], 20);
    return r;
}

Bytes turn_file(Bytes (*record)(std::int16_t, int), const std::vector<int>& ids) {
    Bytes file = {0x03, 0x00};
    for (std::size_t n = 0; n < ids.size(); ++n) append(file, record(static_cast<std::int16_t>(ids[n]), static_cast<int>(n)));
    return file;
}

Bytes position_file(int records) {
    Bytes file;
    for (int k = 0; k < records; ++k) {
        Bytes r(8, 0);
        put_i16(&r[0], static_cast<std::int16_t>(1000 + k * 3));
        put_i16(&r[2], static_cast<std::int16_t>(3000 - k * 2));
        put_i16(&r[4], static_cast<std::int16_t>(k));
        put_i16(&r[6], static_cast<std::int16_t>(k % 3 == 0 ? 0 : 40 + k));
        append(file, r);
    }
    return file;
}

Bytes database(int ships) {
    vexlor::EntryTable entries{};
    for (int k = 0; k < ships; ++k) {
        vexlor::ship_entry& e = entries[static_cast<std::size_t>(k * 37 % 500)];
        e.id = static_cast<std::int16_t>(k * 37 % 500 + 1);
        e.x = static_cast<std::int16_t>(1500 + k), e.y = static_cast<std::int16_t>(1500 - k);
        e.warp = static_cast<std::int16_t>(k % 10), e.heading = static_cast<std::int16_t>(k % 4 == 0 ? -1 : k);
        e.mass = static_cast<std::int16_t>(100 + k), e.owner = static_cast<std::int16_t>(k % 13);
        e.hull = static_cast<std::int16_t>(k * 9 % 110 - 2);
        const std::string name = ship_names[k % 7];
        for (std::size_t i = 0; i < sizeof e.name && i < name.size(); ++i) e.name[i] = name[i];
        for (std::size_t i = 0; i < sizeof e.notes; ++i) e.notes[i] = static_cast<char>(k % 2 ? 'a' + i % 26 : 0);
    }
    Bytes file(vexlor::database_bytes, 0);
    for (std::size_t k = 0; k < entries.size(); ++k) vexlor::encode_entry(entries[k], &file[k * vexlor::ship_entry_bytes]);
    return file;
}

Bytes hull_file(int records) {
    Bytes file;
    for (int i = 0; i < records; ++i) {
        Bytes r(60, static_cast<std::uint8_t>(0x20 + i % 60));
        const std::string name = i % 5 == 0 ? "Thirty characters of hull name" : "Hull " + std::to_string(i + 1);
        std::fill(r.begin(), r.begin() + 30, i % 2 ? ' ' : 0);
        put_text(r, 0, name, 30);
        for (std::size_t at : {40u, 46u, 50u, 52u, 54u, 56u}) put_i16(&r[at], static_cast<std::int16_t>(i * 10 + at));
        append(file, r);
    }
    return file;
}

// The planets input: split, probe position, xyplan part, planet.nm part.
Bytes planets(int xy_records, int name_records, bool shared_position) {
    Bytes xy;
    Bytes names;
    for (int k = 0; k < xy_records; ++k) {
        Bytes r(6, 0);
        const bool twin = shared_position && k == xy_records - 1;
        put_i16(&r[0], static_cast<std::int16_t>(twin ? 1000 : 1000 + k * 5));
        put_i16(&r[2], static_cast<std::int16_t>(twin ? -20 : k * 4 - 20));
        put_i16(&r[4], static_cast<std::int16_t>(0x7A7A));
        append(xy, r);
    }
    for (int k = 0; k < name_records; ++k) {
        Bytes r(20, 0);
        put_text(r, 0, k % 4 == 0 ? "Name of twenty chars" : "World " + std::to_string(k + 1) + "   ", 20);
        append(names, r);
    }
    Bytes input(6, 0);
    put_i16(&input[0], static_cast<std::int16_t>(xy.size()));
    put_i16(&input[2], 1000);
    put_i16(&input[4], -20);
    append(input, xy);
    append(input, names);
    return input;
}

bool write_seed(const std::string& dir, const std::string& target, const std::string& name, const Bytes& bytes) {
    const std::string folder = dir + "/" + target;
    mkdir(folder.c_str(), 0755);
    std::FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
    if (!file) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexlor-fuzz-seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    mkdir(dir.c_str(), 0755);
    Bytes partial_target = turn_file(target_record, {4, 5});
    partial_target.resize(partial_target.size() - 9);
    Bytes partial_ship = turn_file(ship_record, {9, 10});
    partial_ship.resize(partial_ship.size() - 50);
    Bytes short_db = database(3);
    short_db.resize(150);
    Bytes long_db = database(40);
    long_db.resize(vexlor::database_bytes + 100, 0xEE);

    const struct {
        const char* target;
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"database", "empty", {}},
        {"database", "book", database(60)},
        {"database", "partial_record", short_db},
        {"database", "longer", long_db},
        {"targets", "header_only", {0x01, 0x00}},
        {"targets", "sightings", turn_file(target_record, {1, 47, 500, 47, 233, 12, 88})},
        {"targets", "ids_without_slot", turn_file(target_record, {0, 501, -1, 32767, -32768, 3})},
        {"targets", "partial_record", partial_target},
        {"own_ships", "header_only", {0x01, 0x00}},
        {"own_ships", "fleet", turn_file(ship_record, {2, 3, 47, 500, 140, 141, 142})},
        {"own_ships", "ids_without_slot", turn_file(ship_record, {0, 501, -7, 32767})},
        {"own_ships", "partial_record", partial_ship},
        {"positions", "full", position_file(500)},
        {"positions", "short", position_file(3)},
        {"positions", "longer", position_file(501)},
        {"hull_table", "catalogue", hull_file(105)},
        {"hull_table", "short", hull_file(10)},
        {"hull_table", "longer", hull_file(106)},
        {"planets", "star_map", planets(500, 500, true)},
        {"planets", "short_names", planets(500, 7, false)},
        {"planets", "short_positions", planets(2, 500, true)},
        {"planets", "longer", planets(501, 502, false)},
    };
    for (const auto& seed : seeds) {
        if (!write_seed(dir, seed.target, seed.name, seed.bytes)) {
            std::perror((dir + "/" + seed.target + "/" + seed.name).c_str());
            return 1;
        }
    }
    return 0;
}
