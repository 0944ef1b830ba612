/*
 * Merges the turn files into the entry table, overwriting only the fields a file carries and
 * keeping the rest from earlier turns. clear_turn_flags has to run before the merges, since they
 * only ever set the flags. Target and ship records find their slot by ship id and mark it seen and
 * current; position records go by their place in the file and mark it current only.
 */
#include "book/turn_import.h"

#include <cstdint>

#include "system/input_file.h"
#include "book/records.h"

namespace vexlor {
namespace {

constexpr std::size_t header_bytes = 2;
constexpr std::size_t target_record_bytes = 34;
constexpr std::size_t ship_record_bytes = 107;
constexpr std::size_t position_record_bytes = 8;

// The entry of ship `id`, or null when the id has no slot.
ship_entry* slot_of(EntryTable& entries, std::int16_t id) {
    // The ids come straight from the file, so this check is what keeps a record from writing
    // outside the table; the merges skip a record that gets null.
    if (id < 1 || id > book_slots) return nullptr;
    return &entries[static_cast<std::size_t>(id - 1)];
}

void skip_header(std::FILE* file) {
    std::uint8_t header[header_bytes];
    read_record(file, header, sizeof header);
}

void mark_seen(ship_entry& e) {
    e.seen = 1;
    e.current = 1;
}

void note_source(TurnSources* sources, std::size_t slot, TurnSource source) {
    if (sources) (*sources)[slot] = source;
}

// Valid only for an entry that is an element of `entries` itself, not for a copy.
std::size_t slot_index(const EntryTable& entries, const ship_entry& e) {
    return static_cast<std::size_t>(&e - entries.data());
}

}  // namespace

void clear_turn_flags(EntryTable& entries) {
    for (ship_entry& e : entries) {
        e.seen = 0;
        e.current = 0;
    }
}

// Mass is not taken from this file, so the entry keeps its old one until merge_positions sets it.
void merge_targets(EntryTable& entries, std::FILE* file, TurnSources* sources) {
    skip_header(file);
    std::uint8_t r[target_record_bytes];
    while (read_record(file, r, sizeof r)) {
        ship_entry* e = slot_of(entries, get_i16(r + 0));
        if (!e) continue;
        e->id = get_i16(r + 0);
        e->owner = get_i16(r + 2);
        e->warp = get_i16(r + 4);
        e->x = get_i16(r + 6);
        e->y = get_i16(r + 8);
        e->hull = get_i16(r + 10);
        e->heading = get_i16(r + 12);
        // The name takes bytes 14 to 33, the last of the 34-byte record; its final byte gives way
        // to the terminator.
        get_text(e->name, r + 14);
        mark_seen(*e);
        note_source(sources, slot_index(entries, *e), TurnSource::target);
    }
}

// Position, warp and mass stay as they were; merge_positions brings the new position and mass.
// When a ship is in both files, the one merged later decides heading and source.
void merge_own_ships(EntryTable& entries, std::FILE* file, TurnSources* sources) {
    skip_header(file);
    std::uint8_t r[ship_record_bytes];
    while (read_record(file, r, sizeof r)) {
        ship_entry* e = slot_of(entries, get_i16(r + 0));
        if (!e) continue;
        e->id = get_i16(r + 0);
        e->owner = get_i16(r + 2);
        e->hull = get_i16(r + 19);
        e->heading = -1;  // the host does not report the heading of one's own ships
        get_text(e->name, r + 45);
        mark_seen(*e);
        note_source(sources, slot_index(entries, *e), TurnSource::own_ship);
    }
}

void merge_positions(EntryTable& entries, std::FILE* file, TurnSources* sources) {
    std::uint8_t r[position_record_bytes];
    for (ship_entry& e : entries) {
        // Record k belongs to slot k, with no header before the first, so a record must be read
        // for each slot even if it is then ignored. A short file leaves the remaining slots
        // untouched.
        if (!read_record(file, r, sizeof r)) break;
        const std::int16_t mass = get_i16(r + 6);
        // Mass 0 means the record holds no position: the old place is kept and the entry is not
        // marked current.
        if (mass == 0) continue;
        e.x = get_i16(r + 0);
        e.y = get_i16(r + 2);
        e.mass = mass;
        e.current = 1;
        const std::size_t slot = slot_index(entries, e);
        // A position is the weakest source and does not replace a target or own-ship mark already
        // set for the slot.
        if (sources && (*sources)[slot] == TurnSource::none) note_source(sources, slot, TurnSource::position);
    }
}

}  // namespace vexlor
