// An ally's three turn files of any bytes merged into a book after the player's own.
// Input: two lengths (2 bytes each: the target part and the ship part, each modulo what
// is left), then the target, ship and position parts. Whatever the files hold, the
// player's own ships and every slot the player's files named stay as they were, no ship
// becomes the player's own, and no note changes.

#include <cstring>

#include "book/ally_import.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;
using vexlor::fuzz::InputFile;

namespace {

constexpr int own = 5, ally = 2;

// A book after the player's merge: own ships, sightings and position-only slots, each
// with a note.
void player_book(EntryTable& entries, TurnSources& sources) {
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        ship_entry& e = entries[slot];
        e.id = static_cast<std::int16_t>(slot + 1);
        e.owner = static_cast<std::int16_t>(slot % 4 == 0 ? own : slot % 4 == 1 ? 7 : 0);
        e.x = static_cast<std::int16_t>(slot * 7);
        e.mass = static_cast<std::int16_t>(slot % 3 == 0 ? 0 : 100);
        std::snprintf(e.notes, sizeof e.notes, "note %zu", slot);
        sources[slot] = slot % 5 == 0 ? TurnSource::own_ship : slot % 5 == 1 ? TurnSource::target
                        : slot % 5 == 2 ? TurnSource::position : TurnSource::none;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::size_t rest = size - 4;
    const std::size_t target_size = static_cast<std::uint16_t>(get_i16(data)) % (rest + 1);
    rest -= target_size;
    const std::size_t ship_size = static_cast<std::uint16_t>(get_i16(data + 2)) % (rest + 1);
    const std::uint8_t* target = data + 4;
    const InputFile target_file(target, target_size), ship_file(target + target_size, ship_size),
        shipxy_file(target + target_size + ship_size, rest - ship_size);

    static EntryTable entries, before;
    static TurnSources sources, sources_before;
    SourceRaces from{};
    entries = EntryTable{};
    sources = TurnSources{};
    player_book(entries, sources);
    before = entries;
    sources_before = sources;
    merge_ally(entries, sources, from, own, {ally, target_file.get(), ship_file.get(), shipxy_file.get()});
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        const ship_entry& e = entries[slot];
        const ship_entry& was = before[slot];
        check(std::memcmp(e.notes, was.notes, sizeof e.notes) == 0, "a note changed");
        check(e.owner != own || was.owner == own, "a ship became the player's own");
        const bool players = was.owner == own || sources_before[slot] == TurnSource::target ||
                             sources_before[slot] == TurnSource::own_ship;
        check(!players || std::memcmp(&e, &was, sizeof e) == 0, "an ally's file changed a ship the player's files hold");
        check(from[slot] == 0 || from[slot] == ally, "a slot credited to another race");
        check(sources_before[slot] != TurnSource::position || (e.x == was.x && e.mass == was.mass),
              "an ally's file moved a ship the player's position file placed");
    }
    return 0;
}
