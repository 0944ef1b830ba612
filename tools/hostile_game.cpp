/*
 * Writes a demo game whose texts carry markup and script fragments. The three lists feed different
 * places: planet names go into the host files, ship names into turn 1's records, and notes into
 * the book. The turn files must be on disk before the book is built, since the book is merged from
 * them.
 */
#include "tools/hostile_game.h"

#include <algorithm>
#include <cstring>

#include "book/book.h"
#include "tools/demo_game.h"

namespace vexlor::fixtures {

const std::vector<std::string>& hostile_ship_names() {
    static const std::vector<std::string> names = {
        "</script><b>x</b>", "\" onmouseover=\"x", "<img src=a onerror>", "'};alert(1);//", "&lt;&amp;\\u003c",
    };
    return names;
}

const std::vector<std::string>& hostile_planet_names() {
    static const std::vector<std::string> names = {"<svg onload=alert()", "</title><i>p</i>", "\"><b>planet"};
    return names;
}

const std::vector<std::string>& hostile_notes() {
    static const std::vector<std::string> notes = {
        "</script><script>alert(1)</script>",
        "\" onmouseover=\"alert(1)\" x=\"",
        "<!--<script>alert(2)</script>-->",
        "\\u003c/script\\u003e and \\\" ]]> \\",
    };
    return notes;
}

namespace {

TurnFiles hostile_turn() {
    TurnFiles files = demo_turn(1);
    // Shared by both loops: with three or more targets, they take names 0 to 2 and the own ships
    // go on with 3 and 4.
    std::size_t next = 0;
    for (TargetRecord& t : files.targets) {
        if (next < hostile_ship_names().size() && next < 3) t.name = hostile_ship_names()[next++];
    }
    for (ShipRecord& s : files.ships) {
        if (next < hostile_ship_names().size()) s.name = hostile_ship_names()[next++];
    }
    return files;
}

// The book of the turn, with a hostile note on each renamed ship.
void write_book(const std::string& gamedir, const TurnFiles& files) {
    Book book(no_files, gamedir + "/vexlor.dbf");
    book.target_file = gamedir + "/" + target_file_name(demo_race);
    book.shipxy_file = gamedir + "/" + position_file_name(demo_race);
    book.ship_file = gamedir + "/" + ship_file_name(demo_race);
    book.ReadFileToBook();
    std::vector<int> ids;
    // These limits repeat the split made in hostile_turn; change them together, or notes land on
    // ships that kept their names.
    for (std::size_t i = 0; i < 3 && i < files.targets.size(); ++i) ids.push_back(files.targets[i].id);
    for (std::size_t i = 0; i < 2 && i < files.ships.size(); ++i) ids.push_back(files.ships[i].id);
    for (std::size_t i = 0; i < ids.size() && i < hostile_notes().size(); ++i) {
        // Entries are ordered by id from 1, so ship 47 is entry 46.
        ship_entry& e = book.entry[static_cast<std::size_t>(ids[i] - 1)];
        // Copies at most one byte less than the field holds, leaving its last byte as it was; a
        // shorter note is padded with zeros up to there.
        std::strncpy(e.notes, hostile_notes()[i].c_str(), sizeof e.notes - 1);
    }
    book.WriteBookToFile();
}

}  // namespace

bool write_hostile_game(const std::string& host, const std::string& gamedir) {
    std::vector<PlanetRecord> planets = demo_planets();
    // Needs demo_planets to return at least as many planets as there are names.
    for (std::size_t i = 0; i < hostile_planet_names().size(); ++i) planets[i].name = hostile_planet_names()[i];
    const TurnFiles files = hostile_turn();
    // Stops at the first failure, so the book is not attempted without its turn files.
    if (!write_host(host, demo_hulls(), planets) || !write_turn(gamedir, demo_race, files)) return false;
    write_book(gamedir, files);
    return true;
}

}  // namespace vexlor::fixtures
