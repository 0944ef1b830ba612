/*
 * Builds an invented game in memory and writes it as the host's and one race's data files. The
 * hull and planet tables come from fixed word lists, arithmetic and a seeded number sequence, so
 * repeated calls give equal data and no state is kept between them. The three demo turns are
 * hand-written ship lists, some placed on planets looked up by number, which build_turn turns into
 * target, ship and position records; full_turn instead fills all ship slots by formula. Indices
 * count from 0 inside, while hull, planet and ship numbers in the records count from 1.
 */
#include "tools/demo_game.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

namespace vexlor::fixtures {

namespace {

// A fixed pseudo-random sequence, so the demo is the same on every machine.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    // A number in lo..hi, both included.
    int next(int lo, int hi) {
        // Unsigned arithmetic wraps modulo 2 to the 32nd, which the language defines, so the
        // sequence does not depend on the machine. Each call advances the state once, so adding or
        // removing a call changes all later results.
        state_ = state_ * 1664525u + 1013904223u;
        const auto span = static_cast<std::uint32_t>(hi - lo + 1);
        // The low 8 bits are dropped because in a generator of this kind they repeat after short
        // periods. For -50..50 the span is 101, the remainder 0..100, and the result -50..50. hi
        // must not be below lo: a span of 0 would divide by zero.
        return lo + static_cast<int>((state_ >> 8) % span);
    }

private:
    std::uint32_t state_;
};

// Does no range check, so the caller must keep to -32768..32767; a larger value would silently
// become another number.
std::int16_t i16(int value) { return static_cast<std::int16_t>(value); }

// ---- Hulls ---------------------------------------------------------------

// 21 families of 5 types make the 105 hulls; hull h is family (h-1)/5, type (h-1)%5.
const char* const hull_families[] = {
    "Quasar", "Nebula", "Comet",   "Pulsar",   "Meteor",   "Zenith", "Aurora",
    "Halcyon", "Tempest", "Vortex", "Corona",  "Eclipse",  "Solstice", "Nimbus",
    "Cinder", "Paragon", "Orrery", "Lodestar", "Talon",    "Kestrel", "Harrier",
};

// The values of family 0; make_hull raises most of them with the family number.
struct HullType {
    const char* name;
    int fuel, mass, cargo, fighters, torpedoes, beams;
};

const HullType hull_types[] = {
    {"Scout", 100, 30, 20, 0, 0, 1},
    {"Frigate", 200, 90, 40, 0, 2, 4},
    {"Freighter", 400, 150, 600, 0, 0, 1},
    {"Cruiser", 350, 250, 120, 0, 4, 6},
    {"Carrier", 600, 400, 200, 6, 0, 8},
};

// A name that fills the whole 30-byte field with no padding at all.
const char* const full_width_hull_name = "Grand Orrery Deep Space Tender";
// A hull number counted from 1, so the name belongs to index 59.
constexpr int full_width_hull = 60;

// Index 0 gives "Quasar Class Scout" and index 4 "Quasar Class Carrier" padded to 30. Built names
// have at most 24 characters, so resizing to 30 only adds blanks and never cuts.
std::string hull_name(int index) {
    if (index + 1 == full_width_hull) return full_width_hull_name;
    std::string name = std::string(hull_families[index / 5]) + " Class " + hull_types[index % 5].name;
    // Some names carry blank padding, as a catalogue written by another
    // program might: a few padded to the full 30 bytes, a few by two blanks.
    if (index % 9 == 4) name.resize(30, ' ');
    if (index % 9 == 7) name += "  ";
    return name;
}

// The mass of hull `index` + 1 empty: every ship the demo writes weighs at least this.
int hull_mass_of(int index) { return hull_types[index % 5].mass + 10 * (index / 5); }

// Hull 60 is index 59: family 11, type Carrier. That gives fuel 600 + 55 = 655, mass 400 + 110 =
// 510, cargo 200 + 33 = 233, fighters 6 + 1 = 7 and beams 8 + 2 = 10.
HullRecord make_hull(int index) {
    const HullType& type = hull_types[index % 5];
    const int family = index / 5;
    HullRecord h;
    h.name = hull_name(index);
    h.fuel_capacity = i16(type.fuel + 5 * family);
    h.hull_mass = i16(hull_mass_of(index));
    h.cargo_bays = i16(type.cargo + 3 * family);
    // A type with no fighter bays stays at 0 instead of gaining some from its family number; the
    // torpedo bays follow the same rule.
    h.fighter_bays = i16(type.fighters == 0 ? 0 : type.fighters + family % 5);
    h.torpedo_bays = i16(type.torpedoes == 0 ? 0 : type.torpedoes + family % 3);
    h.beam_weapons = i16(type.beams + family % 3);
    return h;
}

// ---- Planets -------------------------------------------------------------

const char* const name_starts[] = {
    "Ar", "Bel", "Cor", "Dra", "El", "Fen", "Gal", "Hor", "Ix",  "Jun", "Kel", "Lor", "Mer",
    "Nox", "Or", "Pel", "Qua", "Ryn", "Sol", "Tal", "Ul", "Vey", "Wen", "Xan", "Yor", "Zed",
};
const char* const name_ends[] = {
    "ion", "ara", "eth", "us", "ia", "on", "ix", "ora", "und", "ane",
    "is",  "ar",  "ost", "uma", "el", "yx", "ard", "ine", "os",
};
// Counted from the arrays, so a word added to either list is used without touching planet_name.
// With 26 starts and 19 ends there are 494 combinations.
constexpr int start_count = sizeof(name_starts) / sizeof(name_starts[0]);
constexpr int end_count = sizeof(name_ends) / sizeof(name_ends[0]);

struct Point {
    int x, y;
};

// Three tight groups, so a ship near a centre has many planets within one jump.
const Point cluster_centres[] = {{1400, 1600}, {2300, 2200}, {1800, 2700}};
constexpr int cluster_size = 20;

// Planets 37 and 212 share one position; 20 has a name of all 20 bytes.
constexpr int twin_low = 37;
constexpr int twin_high = 212;
constexpr int full_width_planet = 20;

// The three fixed names are tested by planet number and returned first, so they get neither a
// suffix nor padding.
std::string planet_name(int index) {
    const int number = index + 1;
    if (number == twin_low) return "Twin Gate Alpha";
    if (number == twin_high) return "Twin Gate Beta";
    if (number == full_width_planet) return "Outer Rim Waystation";
    // The start changes with each planet and the end after every 26. Index 27 takes start 1 and
    // end 1, "Belara".
    std::string name = std::string(name_starts[index % start_count]) +
                       name_ends[(index / start_count) % end_count];
    // From index 494 the combinations begin again, and the suffix keeps those names different from
    // the first round.
    if (index >= start_count * end_count) name += " Minor";
    if (index % 50 == 10) name += "   ";  // blank padding is part of the name
    return name;
}

// Cluster members are planets 4, 11, 18, ... (every seventh), round-robin
// over the clusters; all other planets are scattered over 1000..3000.
Point planet_position(int index, Sequence& seq) {
    // Index 3 belongs to the first centre, 10 to the second, 17 to the third and 24 to the first
    // again. The second condition stops this after 60 members, 20 to a centre, the last being
    // index 416.
    if (index % 7 == 3 && index / 7 < 3 * cluster_size) {
        const Point& c = cluster_centres[(index / 7) % 3];
        // Both coordinates are drawn inside braces, where the language fixes left-to-right
        // evaluation. As arguments of a function call the two draws could be made in either order,
        // and the map would differ between compilers.
        return {c.x + seq.next(-50, 50), c.y + seq.next(-50, 50)};
    }
    return {seq.next(1000, 3000), seq.next(1000, 3000)};
}

// ---- Ships ---------------------------------------------------------------

struct Sighting {
    int id, owner, warp;
    Point at;
    int hull, heading, mass;  // mass 0: no position record
    std::string name;
};

// Has no owner, because build_turn enters demo_race for all own ships.
struct OwnShip {
    int id, hull;
    Point at;
    int mass;
    std::string name;
};

struct PositionOnly {
    int id;
    Point at;
    int mass;
};

// number counts from 1 and must exist in the list; 0 would turn into a huge index, and nothing
// here checks it.
Point planet_point(const std::vector<PlanetRecord>& planets, int number) {
    const PlanetRecord& p = planets[static_cast<std::size_t>(number - 1)];
    return {p.x, p.y};
}

// A name built to upset a terminal: escape sequences, bell, backspace, line
// feed, carriage return and an 8-bit control introducer.
std::string hostile_name() {
    // The literal is split before "1m" because a hex escape takes as many hex digits as follow:
    // written together, the 1 would become part of the escape.
    return std::string("Ghost\x1b[2J") + "\x07\x08\n\r" + "\x9b" + "1m";
}

// Needs positions already sized and an id from 1 to its size, as the record's place is the ship's
// number. A second call for the same id overwrites the first.
void set_position(TurnFiles& files, int id, Point at, int mass) {
    PositionRecord& r = files.positions[static_cast<std::size_t>(id - 1)];
    r.x = i16(at.x);
    r.y = i16(at.y);
    r.mass = i16(mass);
}

TurnFiles build_turn(const std::vector<OwnShip>& own, const std::vector<Sighting>& sighted,
                     const std::vector<PositionOnly>& position_only) {
    TurnFiles files;
    // The position list has a record for each slot, used or not, since a record carries no id.
    // Slots that no list mentions keep their initial value.
    files.positions.resize(ship_slots);
    for (const auto& s : own) {
        files.ships.push_back({i16(s.id), i16(demo_race), i16(s.hull), s.name});
        set_position(files, s.id, s.at, s.mass);
    }
    for (const auto& s : sighted) {
        files.targets.push_back({i16(s.id), i16(s.owner), i16(s.warp), i16(s.at.x), i16(s.at.y),
                                 i16(s.hull), i16(s.heading), s.name});
        // A sighting of mass 0 goes into the target list only. Ship 402 is such a case: seen, but
        // without a position record of its own.
        if (s.mass != 0) set_position(files, s.id, s.at, s.mass);
    }
    for (const auto& p : position_only) set_position(files, p.id, p.at, p.mass);
    return files;
}

TurnFiles turn_one(const std::vector<PlanetRecord>& planets) {
    // Masses have to respect hull_mass_of: ship 205 in hull 1 weighs exactly the empty 30, and
    // ship 488 in hull 105 weighs 655 against 400 + 200 = 600.
    const std::vector<OwnShip> own = {
        {5, 15, {1620, 1710}, 470, "Vexlor Pride"},
        {12, 2, planet_point(planets, 100), 110, "Starling"},
        {18, 4, cluster_centres[0], 320, "Emberwake"},
        {33, 28, {2050, 1990}, 210, "Magnificent Voyager!"},
        {64, 11, planet_point(planets, twin_low), 95, "Lantern"},
        {71, 53, {2310, 2215}, 400, "Quiet Harbour"},
        {99, 7, {1111, 2222}, 125, "Ninety Nine"},
        {140, 33, {2780, 1230}, 260, "Drift Anchor"},
        {205, 1, {1805, 2690}, 30, "Thimble"},
        {260, 103, {2999, 2999}, 610, "Long Haul"},
        {333, full_width_hull, {1333, 1333}, 560, "Triple Three"},
        {488, 105, {1010, 2950}, 655, "Last Light"},
    };
    // No id here is also in the own or position-only list. A shared id would have its position
    // record overwritten by the list that build_turn handles later.
    const std::vector<Sighting> sighted = {
        {23, 1, 9, {1700, 1750}, 21, 90, 130, "Liberty Bell"},
        {38, 2, 4, {1380, 1620}, 26, 270, 200, "Scalewind"},
        {47, 7, 6, {1850, 1900}, 42, 135, 175, "Prism Dancer"},
        {52, 3, 7, {2400, 2100}, 36, 45, 110, "Featherstorm"},
        {88, 4, 0, {2200, 1400}, 31, 0, 90, "Iron Anvil"},
        {120, 6, 8, {2600, 2650}, 46, 310, 260, "Hive Node Seven"},
        {157, 8, 5, {1250, 2450}, 61, 180, 300, hostile_name()},
        {199, 9, 3, planet_point(planets, full_width_planet), 66, 15, 175, "Clank"},
        {244, 10, 9, {2950, 1050}, 71, 200, 190, "Rebellious Starfarer"},
        {311, 11, 2, {1560, 2880}, 76, 359, 230, "Settler's Hope"},
        {377, 1, 1, {2020, 2020}, 22, 1, 140, "Slowpoke"},
        {402, 6, 6, {1900, 1100}, 47, 225, 0, "Silent Drone"},
        {460, 3, 8, {2500, 2500}, 38, 99, 245, "Talon Reach"},
        {500, 8, 4, {1001, 1001}, 63, 60, 300, "End of the Line"},
    };
    const std::vector<PositionOnly> position_only = {
        {9, {1450, 1580}, 120},  {77, {2222, 2777}, 300}, {150, {2805, 1815}, 45},
        {222, {1660, 2340}, 500}, {350, {2350, 2250}, 90}, {444, {1200, 1200}, 1000},
    };
    return build_turn(own, sighted, position_only);
}

// Turn 2: ships 23, 47 and 488 are gone from every file (stale), 52 and 120
// are only in the position file (refreshed, not seen), 61, 271, 315, 498 and
// 180 are new, and several ships have moved.
TurnFiles turn_two(const std::vector<PlanetRecord>& planets) {
    // The new ship 271 appears at (1620,1710), where ship 5 stood a turn earlier, while ship 5 has
    // moved on.
    const std::vector<OwnShip> own = {
        {5, 15, {1680, 1760}, 470, "Vexlor Pride"},
        {12, 2, planet_point(planets, 100), 110, "Starling"},
        {18, 4, cluster_centres[0], 320, "Emberwake"},
        {33, 28, {2100, 2000}, 215, "Magnificent Voyager!"},
        {64, 11, planet_point(planets, twin_low), 95, "Lantern"},
        {71, 53, {2310, 2215}, 400, "Quiet Harbour"},
        {99, 7, {1111, 2222}, 125, "Ninety Nine"},
        {140, 33, {2700, 1300}, 260, "Drift Anchor"},
        {205, 1, {1805, 2690}, 30, "Thimble"},
        {260, 103, {2999, 2999}, 610, "Long Haul"},
        {271, 9, {1620, 1710}, 285, "Fresh Paint"},
        {333, full_width_hull, {1333, 1333}, 560, "Triple Three"},
    };
    const std::vector<Sighting> sighted = {
        {38, 2, 5, {1400, 1640}, 26, 300, 200, "Scalewind"},
        {61, 9, 5, {1520, 1490}, 67, 250, 240, "Gearhead"},
        {88, 4, 0, {2200, 1400}, 31, 0, 90, "Iron Anvil"},
        {157, 8, 5, {1250, 2450}, 61, 180, 300, hostile_name()},
        {199, 9, 3, planet_point(planets, full_width_planet), 66, 15, 175, "Clank"},
        {244, 10, 9, {2900, 1100}, 71, 225, 190, "Rebellious Starfarer"},
        {311, 11, 2, {1560, 2880}, 76, 359, 230, "Settler's Hope"},
        {315, 2, 7, {2700, 2300}, 27, 10, 180, "Coldblood"},
        {377, 1, 1, {2021, 2021}, 22, 1, 140, "Slowpoke"},
        {402, 6, 6, {1900, 1100}, 47, 225, 0, "Silent Drone"},
        {460, 3, 8, {2450, 2450}, 38, 99, 245, "Talon Reach"},
        {498, 11, 3, {1100, 2800}, 79, 170, 520, "Wagon Train"},
        {500, 8, 4, {1001, 1001}, 63, 60, 300, "End of the Line"},
    };
    // Ships 52 and 120 keep the masses of their turn 1 sightings, 110 and 260, so only their
    // positions change.
    const std::vector<PositionOnly> position_only = {
        {52, {2450, 2050}, 110},  {120, {2580, 2640}, 260}, {77, {2230, 2770}, 300},
        {150, {2805, 1815}, 45},  {180, {1890, 2410}, 75},  {222, {1660, 2340}, 500},
        {350, {2350, 2250}, 90},  {444, {1200, 1200}, 1000},
    };
    return build_turn(own, sighted, position_only);
}

// Turn 3: the movers of turn 2 have gone about one turn along the heading and warp turn 2
// showed (warp squared light-years), so turn 2's course lines point where they are now;
// ship 199 has stopped on its planet, ship 47 is back after a turn unseen, ship 412 is
// new and heads due north (heading 0), and five own ships have moved.
TurnFiles turn_three(const std::vector<PlanetRecord>& planets) {
    const std::vector<OwnShip> own = {
        {5, 15, {1740, 1810}, 470, "Vexlor Pride"},
        {12, 2, planet_point(planets, 100), 110, "Starling"},
        {18, 4, cluster_centres[0], 320, "Emberwake"},
        {33, 28, {2150, 2010}, 215, "Magnificent Voyager!"},
        {64, 11, planet_point(planets, twin_low), 95, "Lantern"},
        {71, 53, {2310, 2215}, 400, "Quiet Harbour"},
        {99, 7, {1150, 2260}, 125, "Ninety Nine"},
        {140, 33, {2620, 1370}, 260, "Drift Anchor"},
        {205, 1, {1805, 2690}, 30, "Thimble"},
        {260, 103, {2999, 2999}, 610, "Long Haul"},
        {271, 9, {1660, 1760}, 285, "Fresh Paint"},
        {333, full_width_hull, {1333, 1333}, 560, "Triple Three"},
    };
    // Ship 38 shows the rule: at warp 5 it covers 25 light-years, and heading 300 makes that about
    // -22 in x and +13 in y, from (1400,1640) to (1378,1653). A changed position, warp or heading
    // in turn 2 needs the matching change here. Ship 47 does not follow it: two turns of its turn
    // 1 course would have ended near (1901,1849).
    const std::vector<Sighting> sighted = {
        {38, 2, 5, {1378, 1653}, 26, 300, 200, "Scalewind"},
        {47, 7, 6, {1960, 1980}, 42, 135, 175, "Prism Dancer"},
        {61, 9, 5, {1497, 1481}, 67, 250, 240, "Gearhead"},
        {88, 4, 0, {2200, 1400}, 31, 0, 90, "Iron Anvil"},
        {157, 8, 5, {1250, 2425}, 61, 180, 300, hostile_name()},
        {199, 9, 0, planet_point(planets, full_width_planet), 66, 15, 175, "Clank"},
        {244, 10, 9, {2843, 1043}, 71, 225, 190, "Rebellious Starfarer"},
        {311, 11, 2, {1560, 2884}, 76, 359, 230, "Settler's Hope"},
        {315, 2, 7, {2709, 2348}, 27, 10, 180, "Coldblood"},
        {377, 1, 1, {2021, 2022}, 22, 1, 140, "Slowpoke"},
        {402, 6, 6, {1875, 1075}, 47, 225, 0, "Silent Drone"},
        {412, 4, 7, {2150, 1550}, 31, 0, 160, "Northbound"},
        {460, 3, 8, {2513, 2440}, 38, 99, 245, "Talon Reach"},
        {498, 11, 3, {1102, 2791}, 79, 170, 520, "Wagon Train"},
        {500, 8, 4, {1015, 1009}, 63, 60, 300, "End of the Line"},
    };
    const std::vector<PositionOnly> position_only = {
        {52, {2500, 2000}, 110},  {120, {2560, 2630}, 260}, {77, {2240, 2765}, 300},
        {150, {2805, 1815}, 45},  {180, {1880, 2380}, 75},  {222, {1660, 2340}, 500},
        {350, {2350, 2250}, 90},  {444, {1200, 1200}, 1000},
    };
    return build_turn(own, sighted, position_only);
}

}  // namespace

// The race number goes in without leading zeros. write_turn takes its file names from these three
// functions, so a caller that reads the files back can use them too.
std::string target_file_name(int race) { return "target" + std::to_string(race) + ".dat"; }
std::string ship_file_name(int race) { return "ship" + std::to_string(race) + ".dat"; }
std::string position_file_name(int race) { return "shipxy" + std::to_string(race) + ".dat"; }

// hull_count must not exceed 105, or make_hull would read past the family names.
std::vector<HullRecord> demo_hulls() {
    std::vector<HullRecord> hulls;
    for (int i = 0; i < hull_count; ++i) hulls.push_back(make_hull(i));
    return hulls;
}

std::vector<PlanetRecord> demo_planets() {
    Sequence seq(20261222u);
    std::set<std::pair<int, int>> used;
    std::vector<PlanetRecord> planets;
    for (int k = 0; k < planet_count; ++k) {
        // A position already taken is drawn again until a free one comes up. Each retry uses up
        // numbers of the sequence, so it also shifts the planets that follow.
        Point at = planet_position(k, seq);
        while (!used.insert({at.x, at.y}).second) at = planet_position(k, seq);
        planets.push_back({i16(at.x), i16(at.y), i16(1 + (k * 37) % 1000), planet_name(k)});
    }
    // Planet 212 is moved onto planet 37 only after the loop, because the loop itself refuses
    // duplicates. Doing it here also leaves the drawn sequence as it was, and the planet keeps its
    // own name.
    PlanetRecord& twin = planets[twin_high - 1];
    twin.x = planets[twin_low - 1].x;
    twin.y = planets[twin_low - 1].y;
    return planets;
}

// The planets are built anew, and equal to those write_demo_host writes, so ships placed on a
// planet match the host's map. An unknown turn gives empty lists, with no position records either.
TurnFiles demo_turn(int turn) {
    const std::vector<PlanetRecord> planets = demo_planets();
    if (turn == 1) return turn_one(planets);
    if (turn == 2) return turn_two(planets);
    if (turn == 3) return turn_three(planets);
    return {};
}

TurnFiles full_turn() {
    TurnFiles files;
    for (int id = 1; id <= ship_slots; ++id) {
        const std::string name = "Bench Ship " + std::to_string(id);
        // Gives 1000 to 3000; ship 1 is at (1037,1091). As 37 and 2001 share no factor, ids less
        // than 2001 apart never have the same x.
        const int x = 1000 + (id * 37) % 2001;
        const int y = 1000 + (id * 91) % 2001;
        files.targets.push_back({i16(id), i16(1 + id % 11), i16(id % 10), i16(x), i16(y),
                                 i16(1 + id % hull_count), i16(1 + id % 359), name});
        // Ship 1 gets hull 8 here but hull 2 in its target record. Its mass must follow this one:
        // index 7 is a Freighter of family 1, so 150 + 10, plus a load of 1, makes 161.
        files.ships.push_back({i16(id), i16(demo_race), i16(1 + (id * 7) % hull_count), name});
        // The ship file's hull wins; the ship weighs its hull and a load.
        files.positions.push_back({i16(x), i16(y), 0, i16(hull_mass_of((id * 7) % hull_count) + id % 50)});
    }
    return files;
}

// Stops at the first file that fails and returns false; files written before it remain. Hulls and
// planets are separate arguments, so a caller can write a host of its own.
bool write_host(const std::string& dir, const std::vector<HullRecord>& hulls,
                const std::vector<PlanetRecord>& planets) {
    return write_file(dir + "/hullspec.dat", encode_hullspec(hulls)) &&
           write_file(dir + "/xyplan.dat", encode_xyplan(planets)) &&
           write_file(dir + "/planet.nm", encode_planet_names(planets));
}

// The record counts are passed to the encoders apart from the lists and must fit 16 bits. As with
// the host files, a failure leaves the earlier files in place.
bool write_turn(const std::string& gamedir, int race, const TurnFiles& files) {
    const auto target_count = i16(static_cast<int>(files.targets.size()));
    const auto ship_count = i16(static_cast<int>(files.ships.size()));
    return write_file(gamedir + "/" + target_file_name(race),
                      encode_target_file(files.targets, target_count)) &&
           write_file(gamedir + "/" + ship_file_name(race),
                      encode_ship_file(files.ships, ship_count)) &&
           write_file(gamedir + "/" + position_file_name(race),
                      encode_position_file(files.positions));
}

bool write_demo_host(const std::string& dir) { return write_host(dir, demo_hulls(), demo_planets()); }

bool write_demo_turn(const std::string& gamedir, int turn) {
    // Without this check an unknown turn would be written as files with no records, since
    // demo_turn returns empty lists for it. Nothing is written here. Raising demo_turns needs a
    // new branch in demo_turn as well.
    if (turn < 1 || turn > demo_turns) {
        std::fprintf(stderr, "the demo game has turns 1 to %d, not %d\n", demo_turns, turn);
        return false;
    }
    return write_turn(gamedir, demo_race, demo_turn(turn));
}

// The turn is written only once the host files have succeeded; its hull numbers and masses refer
// to the hulls written there.
bool write_full_game(const std::string& host, const std::string& gamedir) {
    return write_demo_host(host) && write_turn(gamedir, demo_race, full_turn());
}

}  // namespace vexlor::fixtures
