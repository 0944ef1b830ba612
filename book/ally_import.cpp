#include "book/ally_import.h"

#include <sys/stat.h>

#include <algorithm>

#include "book/race_files.h"
#include "system/input_file.h"

namespace vexlor {
namespace {

// Sizes the host writes: a 2-byte header and whole records, and 500 position records.
constexpr long target_record = 34, ship_record = 107, header = 2, positions_size = 500 * 8;

long size_of(std::FILE* file) {
    struct stat info {};
    return fstat(fileno(file), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

bool whole_records(std::FILE* file, long record) {
    const long size = size_of(file);
    return size >= header && (size - header) % record == 0;
}

// Takes the ally's record of one slot, unless the player's files named the ship this
// turn, it is (or would become) the player's own, or an earlier ally took it. Where the
// player's position file placed the ship, the ally gives only who it is.
void take_slot(ship_entry& e, const ship_entry& ally, TurnSource& source, std::uint8_t& from, TurnSource ally_source,
               int own, int race) {
    if (ally_source == TurnSource::none || from != 0) return;
    if (source == TurnSource::target || source == TurnSource::own_ship) return;
    if (e.owner == own || ally.owner == own) return;
    if (source == TurnSource::position) {
        if (ally_source == TurnSource::position) return;
        e.id = ally.id;
        e.owner = ally.owner;
        e.hull = ally.hull;
        e.warp = ally.warp;
        e.heading = ally.heading;
        std::copy(std::begin(ally.name), std::end(ally.name), std::begin(e.name));
        e.seen = 1;
    } else {
        const ship_entry before = e;
        e = ally;
        std::copy(std::begin(before.notes), std::end(before.notes), std::begin(e.notes));
    }
    source = ally_source;
    from = static_cast<std::uint8_t>(race);
}

}  // namespace

std::string AllyImport::notice() const {
    if (faulty.empty()) return {};
    std::string text = "Ally files read as far as they go:";
    for (std::size_t i = 0; i < faulty.size(); ++i) text += (i ? ", " : " ") + faulty[i];
    return text;
}

void merge_ally(EntryTable& entries, TurnSources& sources, SourceRaces& from, int own, const AllyFiles& ally) {
    // The ally's files merged on their own into a copy of the book, then taken slot by slot.
    EntryTable theirs = entries;
    clear_turn_flags(theirs);
    TurnSources taken{};
    if (ally.target) merge_targets(theirs, ally.target, &taken);
    if (ally.ship) {
        TurnSources own_ships{};
        merge_own_ships(theirs, ally.ship, &own_ships);
        for (std::size_t slot = 0; slot < theirs.size(); ++slot) {
            if (own_ships[slot] != TurnSource::own_ship) continue;
            // The ally's own ships are sightings of the ally's race, heading not known.
            theirs[slot].owner = static_cast<std::int16_t>(ally.race);
            taken[slot] = TurnSource::target;
        }
    }
    if (ally.shipxy) merge_positions(theirs, ally.shipxy, &taken);
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        take_slot(entries[slot], theirs[slot], sources[slot], from[slot], taken[slot], own, ally.race);
    }
}

AllyImport merge_ally_files(EntryTable& entries, TurnSources& sources, SourceRaces& from, int own,
                            const Relations& relations) {
    AllyImport result;
    for (int race = 1; race <= race_count; ++race) {
        if (race == own || !relations.is_ally(static_cast<std::int16_t>(race))) continue;
        const RaceFiles names = *race_files_for(race_code(race));
        FilePtr target = open_for_reading(names.target_file);
        FilePtr ship = open_for_reading(names.ship_file);
        FilePtr shipxy = open_for_reading(names.shipxy_file);
        if (!target && !ship && !shipxy) continue;
        result.races.push_back(race);
        if (target && !whole_records(target.get(), target_record)) result.faulty.push_back(names.target_file);
        if (ship && !whole_records(ship.get(), ship_record)) result.faulty.push_back(names.ship_file);
        if (shipxy && size_of(shipxy.get()) != positions_size) result.faulty.push_back(names.shipxy_file);
        merge_ally(entries, sources, from, own, {race, target.get(), ship.get(), shipxy.get()});
    }
    return result;
}

}  // namespace vexlor
