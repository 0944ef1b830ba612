/*
 * Reads the run mode from the first argument alone and builds the two texts that end the program
 * at once. An option placed after the game directory is therefore not seen here. The help text
 * joins two fixed parts around a race table made from the race codes and names.
 */
#include "app/options.h"

#include <cstring>

#include "book/race_files.h"
#include "app/version.h"
#include "book/ship_entry.h"

namespace vexlor {
namespace {

// The usage, the options and the race codes, in at most 25 lines so that it fits a
// terminal; the keys are in the program's own key list (?) and in the man page.
constexpr const char* help_head =
    "Usage: vexlor GAMEDIR RACE\n"
    "       vexlor --write GAMEDIR RACE\n"
    "\n"
    "Merges your race's turn files targetN.dat, shipN.dat and shipxyN.dat in GAMEDIR\n"
    "into the book GAMEDIR/vexlor.dbf and shows it on a terminal of 80 x 24 or more.\n"
    "Start it from the directory that holds hullspec.dat, xyplan.dat and planet.nm.\n"
    "\n"
    "  --write        do what a start, W and Escape do, without a terminal\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "RACE is your race's code:\n";

constexpr const char* help_tail = "\nKeys: press ? in vexlor for the list of keys; man vexlor has every key.\n";

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Race numbers start at 1 and race_names at 0, hence the index race - 1.
std::string race_lines() {
    std::string text;
    for (int race = 1; race <= race_count; ++race) {
        const char code = race_code(race);
        std::string line = "  " + std::string(1, code);
        // Letters sort after digits, so this picks the letter codes: 'b' gives "  b, B", six
        // characters, padded to 8 so that the names line up with those after a digit code.
        if (code >= 'a') line += std::string(", ") + static_cast<char>(code - 'a' + 'A');
        line = padded(line, 8) + race_names[race - 1];
        if (code >= 'a') line += " (race " + std::to_string(race) + ")";
        text += line + "\n";
    }
    return text;
}

bool is(const char* arg, const char* short_name, const char* long_name) {
    return std::strcmp(arg, short_name) == 0 || std::strcmp(arg, long_name) == 0;
}

}  // namespace

Mode mode_of(int argc, char** argv) {
    // Must come before argv[1] is read; with no argument the browser's start then prints the usage
    // and ends with status 1.
    if (argc < 2) return Mode::browse;
    if (is(argv[1], "-h", "--help")) return Mode::help;
    if (is(argv[1], "-V", "--version")) return Mode::version;
    if (std::strcmp(argv[1], "--write") == 0) return Mode::write;
    return Mode::browse;
}

std::string help_text() { return help_head + race_lines() + help_tail; }

std::string version_text() { return std::string("vexlor ") + program_version + "\n"; }

}  // namespace vexlor
