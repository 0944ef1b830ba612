/*
 * Supplies the data the report tests share: a sample book, planet files that fit it, and the ship
 * list expected as text. The ships' positions and the planets' are chosen together, so a change to
 * one calls for a change to the others. It also swaps the global directories for a scope and puts
 * in a printer port that records what it is sent.
 */
#include "support/report_fixture.h"

#include <cstring>

#include "system/dirs.h"
#include "tools/game_files.h"

namespace vexlor::testing {

const std::string sample_list =
    "\n#1\tPrivateer  \tRed Wind     Gnat Scout\n"
    "\tMass:120  \tlocation: In deep space  \t1500,2200\n"
    "\n#7\tCrystalline\tGlassfang     Prism Cruiser\n"
    "\tMass:300  \tlocation: Vey Station  \t1010,980\n"
    "\n#500\tColonies   \t     Colony Barge\n"
    "\tMass:-7  \tlocation: In deep space  \t-5,13\n";

// The old values are saved before the body overwrites them, so nested objects must end in reverse
// order to restore the right ones.
DirsFor::DirsFor(const std::string& start_dir, const std::string& game_dir)
    : saved_old_(old_dir), saved_new_(new_dir) {
    old_dir = start_dir;
    new_dir = game_dir;
}

DirsFor::~DirsFor() {
    old_dir = saved_old_;
    new_dir = saved_new_;
}

void write_star_map(const std::string& dir, StarMap which) {
    const std::vector<fixtures::PlanetRecord> planets = {
        {300, 400, 7, "Kessa"},
        {1010, 980, 0, "Orlonde"},
        {-5, 12, 0, "Tumber"},  // ship 500 stands at (-5, 13), one off
        {1010, 980, 3, "Vey Station"},
    };
    // Each file is left out by the value that names it, so a test can have either one missing.
    if (which == StarMap::both || which == StarMap::no_names)
        fixtures::write_file(dir + "/xyplan.dat", fixtures::encode_xyplan(planets));
    if (which == StarMap::both || which == StarMap::no_xyplan)
        fixtures::write_file(dir + "/planet.nm", fixtures::encode_planet_names(planets));
}

void set_hull_name(Book& book, int hull, const std::string& name) {
    char* slot = book.hull_name[hull - 1];
    std::memset(slot, 0, sizeof book.hull_name[0]);
    // Copies at most one byte less than the slot, so a zero always ends the name; set_name below
    // may fill its field to the last byte.
    std::memcpy(slot, name.data(), std::min(name.size(), sizeof book.hull_name[0] - 1));
}

void set_name(ship_entry& entry, const std::string& name) {
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name));
}

void fill_sample_book(Book& book) {
    set_hull_name(book, 3, "Gnat Scout");
    set_hull_name(book, 8, "Ore Hauler");
    set_hull_name(book, 12, "Prism Cruiser");
    set_hull_name(book, 105, "Colony Barge");

    ship_entry& own = book.entry[0];
    // Assigning the whole entry resets the fields not listed, so the name and hull have to follow
    // it.
    own = {.id = 1, .x = 1500, .y = 2200, .warp = 6, .heading = -1, .mass = 120, .owner = 5, .seen = 1, .current = 1};
    set_name(own, "Red Wind");
    own.hull = 3;

    ship_entry& still = book.entry[3];
    still = {.id = 4, .x = 300, .y = 400, .warp = 0, .heading = 0, .mass = 80, .owner = 2, .seen = 1, .current = 1};
    set_name(still, "Idle Moth");
    still.hull = 8;

    ship_entry& sighted = book.entry[6];
    sighted = {.id = 7, .x = 1010, .y = 980, .warp = 9, .heading = 90, .mass = 300, .owner = 7, .seen = 1, .current = 1};
    set_name(sighted, "Glassfang");
    sighted.hull = 12;

    ship_entry& last = book.entry[499];
    // The id 17 differs from the slot's ship number, 500, which is the one sample_list shows.
    last = {.id = 17, .x = -5, .y = 13, .warp = 2, .heading = 45, .mass = -7, .owner = 11, .seen = 0, .current = 0};
    last.hull = 105;
}

int CapturePort::status() {
    ++log_->status_calls;
    return log_->status_byte;
}

int CapturePort::send(std::uint8_t byte) {
    // The byte is logged whatever status the log is set to answer with.
    log_->bytes += static_cast<char>(byte);
    return log_->status_byte;
}

CapturedPrinter::CapturedPrinter() { set_printer_port(std::make_unique<CapturePort>(log_)); }

}  // namespace vexlor::testing
