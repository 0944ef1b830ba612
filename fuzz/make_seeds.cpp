// Writes the starting corpus of every fuzz target from the fixture writer: the demo
// game's files, well formed, and copies with the usual damage (short, longer, a partial
// last record, ship ids without a slot, names that fill their field).
//
// Usage: vexlor-fuzz-seeds DIR   (writes DIR/<target>/<seed>)

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "book/database_file.h"
#include "book/history.h"
#include "book/records.h"
#include "book/ship_entry.h"
#include "tools/demo_game.h"
#include "tools/game_files.h"

namespace {

using namespace vexlor::fixtures;

// Drops the last `drop` bytes. A drop as large as the input or larger gives an empty result, since
// the plain subtraction would wrap to a huge size. The input is taken by value, so the caller's
// bytes stay whole.
Bytes cut(Bytes bytes, std::size_t drop) {
    bytes.resize(bytes.size() > drop ? bytes.size() - drop : 0);
    return bytes;
}

Bytes grown(Bytes bytes, std::size_t more) {
    // The new bytes are 0xEE rather than resize's default zeros, so the added tail cannot pass for
    // a run of empty records.
    bytes.resize(bytes.size() + more, 0xEE);
    return bytes;
}

// A book as a few runs of the demo game would leave it, with the damage a database
// file may carry: names and notes that fill their fields with no terminator, owners
// and hull numbers that name nothing.
Bytes database() {
    vexlor::EntryTable entries{};
    // Only turn 1 is read; the variety between records comes from `n`, which counts the targets
    // placed so far.
    const TurnFiles turn = demo_turn(1);
    int n = 0;
    for (const TargetRecord& t : turn.targets) {
        // Ids start at 1 and slots at 0, so an id outside 1..book_slots would index outside the
        // table. Such a target is skipped before `++n` and does not shift the pattern below.
        if (t.id < 1 || t.id > vexlor::book_slots) continue;
        vexlor::ship_entry& e = entries[static_cast<std::size_t>(t.id - 1)];
        e.id = t.id, e.x = t.x, e.y = t.y, e.warp = t.warp, e.heading = t.heading, e.hull = t.hull;
        e.owner = t.owner, e.mass = static_cast<std::int16_t>(100 + n);
        // Copies no terminator. A shorter name ends in the zeros that `entries{}` put there; one
        // as long as the field fills it to the last byte.
        for (std::size_t i = 0; i < sizeof e.name && i < t.name.size(); ++i) e.name[i] = t.name[i];
        if (n % 3 == 1) std::snprintf(e.notes, sizeof e.notes, "met near the rim, turn %d", n);
        // Must come after the ordinary name, note, owner and hull, because it replaces them. For n
        // = 2 the owner becomes -2 and the hull 202; for n = 16 both conditions hold, and the
        // unterminated letters overwrite the "met near the rim" note.
        if (n % 7 == 2) {
            for (std::size_t i = 0; i < sizeof e.name; ++i) e.name[i] = static_cast<char>('A' + i);
            for (std::size_t i = 0; i < sizeof e.notes; ++i) e.notes[i] = static_cast<char>('a' + i % 26);
            e.owner = static_cast<std::int16_t>(-n), e.hull = static_cast<std::int16_t>(200 + n);
        }
        ++n;
    }
    Bytes file(vexlor::database_bytes, 0);
    // Slot k's record starts at k * ship_entry_bytes. Empty slots are encoded too, as a record's
    // place in the file is all that tells its slot.
    for (std::size_t k = 0; k < entries.size(); ++k) vexlor::encode_entry(entries[k], &file[k * vexlor::ship_entry_bytes]);
    return file;
}

// The screens input: the book's filled records, each after its slot number.
Bytes sparse(const Bytes& book) {
    Bytes input;
    // `book` must hold at least book_slots whole records: the iterators are formed from the slot
    // number without a look at its size.
    for (std::size_t slot = 0; slot < vexlor::book_slots; ++slot) {
        const auto first = book.begin() + static_cast<std::ptrdiff_t>(slot * vexlor::ship_entry_bytes);
        const auto last = first + static_cast<std::ptrdiff_t>(vexlor::ship_entry_bytes);
        // A record counts as empty only when all its bytes are zero. Leaving it out is harmless to
        // the others, since each record that is written carries its own zero-based slot.
        if (std::all_of(first, last, [](std::uint8_t b) { return b == 0; })) continue;
        put_i16(input, static_cast<std::int16_t>(slot));
        input.insert(input.end(), first, last);
    }
    return input;
}

// One ship whose every field is as wide or as far out as its type allows.
Bytes widest_ship(std::int16_t slot, std::int16_t hull) {
    vexlor::ship_entry e;
    // The id follows from the slot, so slot 499 gives id 500. The other numbers sit at the ends of
    // the 16-bit range, apart from the two flags and the hull, which the caller picks.
    e.id = static_cast<std::int16_t>(slot + 1), e.x = -32768, e.y = 32767, e.warp = -32768, e.heading = 32767;
    e.mass = -32768, e.owner = 32767, e.seen = 1, e.current = 1, e.hull = hull;
    // Both texts are filled to their last byte, so neither has a terminator: the name with a byte
    // beyond ASCII, the note with nothing but line feeds.
    std::memset(e.name, 0xDB, sizeof e.name);
    std::memset(e.notes, '\n', sizeof e.notes);
    Bytes input;
    // Same layout as one item of sparse(): the slot number, then the encoded record.
    put_i16(input, slot);
    Bytes record(vexlor::ship_entry_bytes);
    vexlor::encode_entry(e, record.data());
    input.insert(input.end(), record.begin(), record.end());
    return input;
}

std::vector<TargetRecord> targets_without_slots() {
    std::vector<TargetRecord> records;
    // Ids 0, 501, -1 and the two 16-bit limits lie outside the slots 1..500. Id 3 is the last of
    // the list and does have a slot, so a reader that stopped at the first bad id would miss it.
    for (const int id : {0, 501, -1, 32767, -32768, 3}) records.push_back({static_cast<std::int16_t>(id), 2, 9, 1, 1, 7, 90, "Nowhere"});
    // The name is exactly 20 characters long, and the id is a valid one, so the record is not
    // passed over for its id.
    records.push_back({4, 3, 5, 10, 10, 300, -5, "Twenty bytes of name"});
    return records;
}

std::vector<ShipRecord> ships_without_slots() {
    std::vector<ShipRecord> records;
    // As with the targets, the ids without a slot come first and a usable one, 12, follows them;
    // 13 below is usable too.
    for (const int id : {0, 501, -7, 32767, 12}) records.push_back({static_cast<std::int16_t>(id), 5, 33, "Homeless"});
    records.push_back({13, 5, -1, "Twenty bytes of name"});
    return records;
}

// The planets input: split (the xyplan part's length), a probe position, the xyplan
// part, the planet.nm part.
Bytes planets_input(const Bytes& xyplan, const Bytes& names, std::int16_t x, std::int16_t y) {
    Bytes input;
    // The two parts follow each other with no separator, so the length must come first. It is
    // stored in 16 bits and signed: an xyplan part above 32767 bytes would come out negative.
    put_i16(input, static_cast<std::int16_t>(xyplan.size()));
    put_i16(input, x);
    put_i16(input, y);
    input.insert(input.end(), xyplan.begin(), xyplan.end());
    // The names need no length of their own, being whatever is left after the xyplan part.
    input.insert(input.end(), names.begin(), names.end());
    return input;
}

// The history three starts on the demo game's turns would write: each turn's sighted
// ships from the target file, the own ships from the ship file.
Bytes demo_history() {
    vexlor::History history;
    // One table serves all three turns, so a ship that a later turn does not mention keeps its
    // last known values. `sources` is made anew in each turn, so such a ship has no source for
    // that turn.
    vexlor::EntryTable entries{};
    for (int turn = 1; turn <= 3; ++turn) {
        vexlor::TurnSources sources{};
        const TurnFiles files = demo_turn(turn);
        for (const TargetRecord& t : files.targets) {
            if (t.id < 1 || t.id > vexlor::book_slots) continue;
            vexlor::ship_entry& e = entries[static_cast<std::size_t>(t.id - 1)];
            e.x = t.x, e.y = t.y, e.warp = t.warp, e.heading = t.heading, e.owner = t.owner, e.hull = t.hull;
            sources[static_cast<std::size_t>(t.id - 1)] = vexlor::TurnSource::target;
        }
        // Runs after the targets, so a ship named in both files ends up as own_ship. Only the
        // heading changes here; x and y stay as the target records left them, or zero.
        for (const ShipRecord& r : files.ships) {
            if (r.id < 1 || r.id > vexlor::book_slots) continue;
            entries[static_cast<std::size_t>(r.id - 1)].heading = -1;
            sources[static_cast<std::size_t>(r.id - 1)] = vexlor::TurnSource::own_ship;
        }
        // The turn number serves as the digest, which keeps the three digests distinct and the
        // seed the same on every run.
        vexlor::record_turn(history, entries, sources, static_cast<vexlor::TurnDigest>(turn));
    }
    return vexlor::encode_history(history);
}

}  // namespace

// strlen stops at the first zero byte, so the terminator is left out and a text with a zero inside
// would be cut there.
Bytes text_bytes(const char* text) { return Bytes(text, text + std::strlen(text)); }

// The ally files input: the target and ship parts' lengths, then the three parts.
Bytes ally_input(const Bytes& target, const Bytes& ship, const Bytes& shipxy) {
    Bytes out;
    // Two lengths are enough to split three parts, the last being the rest. They are taken from
    // the parts as passed in, so a part that was cut beforehand is still split off at its real
    // end.
    put_i16(out, static_cast<std::int16_t>(target.size()));
    put_i16(out, static_cast<std::int16_t>(ship.size()));
    out.insert(out.end(), target.begin(), target.end());
    out.insert(out.end(), ship.begin(), ship.end());
    out.insert(out.end(), shipxy.begin(), shipxy.end());
    return out;
}

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage, 1 a file that could not be written, 0 that every seed was
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexlor-fuzz-seeds DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const TurnFiles turn1 = demo_turn(1);
    const TurnFiles turn2 = demo_turn(2);
    const TurnFiles full = full_turn();
    const std::vector<PlanetRecord> planets = demo_planets();
    // A copy, so the change below leaves `planets` as it is for the other seeds. The demo map must
    // have at least 20 planets for this range to be valid.
    std::vector<PlanetRecord> twins(planets.begin(), planets.begin() + 20);
    twins.back().x = twins.front().x, twins.back().y = twins.front().y;  // two planets, one place
    const Bytes xyplan = encode_xyplan(planets);
    const Bytes names = encode_planet_names(planets);

    // Each row is a fuzz target's directory, a seed name and the contents. Cuts are often written
    // as whole records plus some bytes: 8 * 497 + 3 drops 497 blocks of eight bytes and three
    // bytes more, so that the file ends inside a record.
    const struct {
        const char* target;
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"database", "empty", {}},
        {"database", "book", database()},
        {"database", "partial_record", cut(database(), 50000 - 150)},
        {"database", "longer", grown(database(), 100)},
        {"html_map", "book", database()},
        {"html_map", "book_and_planet_names", grown(database(), 200)},
        {"screens", "demo_book", sparse(database())},
        {"screens", "widest_ship", widest_ship(499, 60)},
        {"screens", "hull_without_slot", widest_ship(0, -32768)},
        {"targets", "header_only", encode_target_file({}, 7)},
        {"targets", "turn1", encode_target_file(turn1.targets)},
        {"targets", "turn2", encode_target_file(turn2.targets)},
        {"targets", "ids_without_slot", encode_target_file(targets_without_slots())},
        {"targets", "partial_record", cut(encode_target_file(turn1.targets), 9)},
        {"own_ships", "header_only", encode_ship_file({}, 7)},
        {"own_ships", "turn1", encode_ship_file(turn1.ships)},
        {"own_ships", "ids_without_slot", encode_ship_file(ships_without_slots())},
        {"own_ships", "partial_record", cut(encode_ship_file(turn2.ships), 50)},
        {"positions", "turn1", encode_position_file(turn1.positions)},
        {"positions", "every_ship", encode_position_file(full.positions)},
        {"positions", "short", cut(encode_position_file(turn2.positions), 8 * 497 + 3)},
        {"positions", "longer", grown(encode_position_file(full.positions), 8)},
        {"hull_table", "catalogue", encode_hullspec(demo_hulls())},
        {"hull_table", "short", cut(encode_hullspec(demo_hulls()), 60 * 95 + 7)},
        {"hull_table", "longer", grown(encode_hullspec(demo_hulls()), 60)},
        {"planets", "star_map", planets_input(xyplan, names, planets[7].x, planets[7].y)},
        {"planets", "twins", planets_input(encode_xyplan(twins), encode_planet_names(twins), twins[0].x, twins[0].y)},
        {"planets", "short_names", planets_input(xyplan, cut(names, 20 * 490 + 5), -5, 10)},
        {"history", "demo_turns", demo_history()},
        {"history", "header_only", cut(demo_history(), demo_history().size() - 24)},
        {"history", "cut_in_a_record", cut(demo_history(), 7)},
        {"planets", "longer", planets_input(grown(xyplan, 12), grown(names, 40), 0, 0)},
        {"relations", "empty", {}},
        {"relations", "as_written", text_bytes("# Vexlor relations\n1 enemy\n2 ally\n3 neutral\n")},
        {"relations", "blanks_and_cr", text_bytes("  2\tally \r\n\n# x\n11 neutral")},
        {"relations", "bad_word", text_bytes("2 ally\n3 friend\n")},
        {"ally_files", "turn1", ally_input(encode_target_file(turn1.targets), encode_ship_file(turn1.ships),
                                            encode_position_file(turn1.positions))},
        {"ally_files", "short", ally_input(cut(encode_target_file(turn2.targets), 9), encode_ship_file(turn2.ships),
                                            cut(encode_position_file(turn2.positions), 100))},
    };
    // All the contents are already built by now. The first failed write ends the run, and the
    // seeds written before it stay on disk.
    for (const auto& seed : seeds) {
        const std::string path = dir + "/" + seed.target + "/" + seed.name;
        if (!write_file(path, seed.bytes)) return 1;
    }
    return 0;
}
