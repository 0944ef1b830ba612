#pragma once
// The record of one ship in memory; book/database_file.h holds its 100 bytes on disk.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vexlor {

constexpr int book_slots = 500;
constexpr int hull_slots = 105;
constexpr int race_count = 11;
constexpr std::size_t ship_entry_bytes = 100;

struct ship_entry {
    std::int16_t id = 0;       // ship id, slot + 1; 0 while never filled or after a kill
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t warp = 0;
    std::int16_t heading = 0;  // degrees clockwise from north; -1 from the ship file (not known)
    std::int16_t mass = 0;
    std::int16_t owner = 0;    // race number 1..11, 0 while nothing is known
    std::int16_t seen = 0;     // listed in this turn's target or ship file
    std::int16_t current = 0;  // refreshed by any of this turn's files
    char name[20] = {};
    std::int16_t hull = 0;     // hull number 1..105
    char notes[60] = {};
};

using EntryTable = std::array<ship_entry, book_slots>;

// The states of an entry, each tested only here. Views differ on purpose: the page asks
// the owner, the detail window and the printed and written lists ask the heading; the
// known-ships list, the threat view and the star map show every ship and contact.

// Listed in this turn's target or ship file: the page draws its line white, else green.
inline bool seen_this_turn(const ship_entry& e) { return e.seen != 0; }
// Refreshed by any of this turn's files, the position file included: "Data is current"
// in the detail window, drawn unfaded on the star map.
inline bool position_current(const ship_entry& e) { return e.current != 0; }
// One of the player's own ships: its owner is the race Vexlor was started for (1..11).
// Nothing else makes a ship own: a sighting of another race may carry any heading, -1
// included. With `player_race` 0 (not known) no ship is own.
inline bool is_own(const ship_entry& e, int player_race) { return player_race >= 1 && e.owner == player_race; }
// One of the player's own ships that this turn's files list: the ships the threat view
// and the intercept planner count as the player's.
inline bool is_own_this_turn(const ship_entry& e, int player_race) { return is_own(e, player_race) && e.seen != 0; }
// A contact: a position without identity, known only from the position file (owner 0,
// a mass above 0).
inline bool is_contact(const ship_entry& e) { return e.owner == 0 && e.mass > 0; }
// A heading is known when it is 0 or more: below 0 it is not (the ship file sets -1 for
// own ships). Every view that shows a heading asks this, of an entry or of a sighting.
inline bool heading_known(std::int16_t heading) { return heading >= 0; }
inline bool heading_known(const ship_entry& e) { return heading_known(e.heading); }
// Holds a ship for the detail window, the printed and written lists and the star map:
// any heading but 0 (own ships and sightings; not a slot known only from positions).
inline bool listed(const ship_entry& e) { return e.heading != 0; }
// Holds a ship for the page: its race, hull and name are shown when the owner is 1 or more.
inline bool shows_fields(const ship_entry& e) { return e.owner >= 1; }
// A ship the known-ships list, the threat view and the star map show: a ship of a race
// (owner 1 or more) or a contact.
inline bool known_or_contact(const ship_entry& e) { return shows_fields(e) || is_contact(e); }
// Whether `owner` is a race number with a name in race_names.
inline bool names_race(std::int16_t owner) { return owner >= 1 && owner <= race_count; }
// Whether `hull` is a hull number with a slot in the hull table.
inline bool names_hull(std::int16_t hull) { return hull >= 1 && hull <= hull_slots; }

// The race number (1..11) that race code `code` names: '1'..'9', 'a' or 'A' for 10, 'b'
// or 'B' for 11; 0 for any other code. The command line and the list's race keys read it.
constexpr int race_of_code(int code) {
    if (code >= '1' && code <= '9') return code - '0';
    if (code == 'a' || code == 'A') return 10;
    if (code == 'b' || code == 'B') return 11;
    return 0;
}
// The lower-case code of race number `race` (1..11): '1'..'9', 'a', 'b'.
constexpr char race_code(int race) { return race <= 9 ? static_cast<char>('0' + race) : static_cast<char>('a' + race - 10); }

// Race names by race number - 1.
extern const char race_names[race_count][20];

// The race name of `owner`, or a short placeholder such as "race 12" for a number that
// names no race.
std::string race_label(std::int16_t owner);

}  // namespace vexlor
