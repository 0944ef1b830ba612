/*
 * Makes up a history by walking each slot backwards from where the book has its ship, so the last
 * turn agrees with the book. Sightings lie in one flat array, turn after turn, and each turn's
 * record points at its own stretch. write_long_history reads the book first, then encodes the walk
 * and writes it.
 */
#include "tools/long_history.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "book/book.h"
#include "tools/demo_game.h"
#include "tools/game_files.h"

namespace vexlor::fixtures {

History wandering_history(const EntryTable& entries, int player_race, int turns) {
    History history;
    history.turns.resize(static_cast<std::size_t>(turns));
    history.sightings.resize(static_cast<std::size_t>(turns) * book_slots);
    // The fixed seed repeats the same walk on each run with the same standard library; the
    // distribution's method is left to the library.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> step(-57, 57);
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = entries[static_cast<std::size_t>(slot)];
        int x = e.x, y = e.y;
        for (int turn = turns; turn >= 1; --turn) {
            // Slot 0 of turn 1 is at index 0, and slot 0 of turn 2 at book_slots.
            Sighting& s = history.sightings[static_cast<std::size_t>((turn - 1) * book_slots + slot)];
            s = {static_cast<std::int16_t>(turn), static_cast<std::int16_t>(slot), static_cast<std::int16_t>(x),
                 static_cast<std::int16_t>(y), e.warp, e.heading, e.mass, e.owner, e.hull,
                 is_own(e, player_race) ? TurnSource::own_ship : TurnSource::target};
            // Drawn after the sighting is stored, so the step leads to the turn before. A zero
            // draw for x counts as 1.
            const int dx = step(random);
            x = std::clamp(x + (dx == 0 ? 1 : dx), 0, 4000);
            y = std::clamp(y + step(random), 0, 4000);
        }
    }
    for (int turn = 1; turn <= turns; ++turn) {
        // The third value is the index of the turn's first sighting and must follow the layout
        // used above.
        history.turns[static_cast<std::size_t>(turn - 1)] = {static_cast<std::int16_t>(turn),
                                                             static_cast<TurnDigest>(turn),
                                                             static_cast<std::size_t>(turn - 1) * book_slots,
                                                             book_slots};
    }
    return history;
}

bool write_long_history(const std::string& gamedir) {
    Book book(no_files, gamedir + "/vexlor.dbf");
    book.target_file = gamedir + "/" + target_file_name(demo_race);
    book.shipxy_file = gamedir + "/" + position_file_name(demo_race);
    book.ship_file = gamedir + "/" + ship_file_name(demo_race);
    book.ReadFileToBook();
    const std::vector<std::uint8_t> bytes = encode_history(wandering_history(book.entry, demo_race));
    return write_file(gamedir + "/vexlor.hst", bytes);
}

}  // namespace vexlor::fixtures
