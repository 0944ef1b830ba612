#include "app/options.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "app/key_loop.h"
#include "app/race_files.h"
#include "app/version.h"
#include "book/ship_entry.h"

namespace vexlor {
namespace {

constexpr const char* help_head =
    "Usage: vexlor GAMEDIR RACE\n"
    "       vexlor --write GAMEDIR RACE\n"
    "       vexlor --help | -h\n"
    "       vexlor --version | -V\n"
    "\n"
    "Merges your race's turn files into the ship book GAMEDIR/vexlor.dbf and lets you\n"
    "browse it on a terminal of at least 80 x 24 characters.\n"
    "\n"
    "Start it from the directory that holds the host's hullspec.dat, xyplan.dat and\n"
    "planet.nm. GAMEDIR holds your race's turn files targetN.dat, shipN.dat and\n"
    "shipxyN.dat (N is the race number) and the book vexlor.dbf; W writes\n"
    "vexlor.txt, vexlor.svg and vexlor.csv there.\n"
    "\n"
    "Options:\n"
    "  --write        merge the turn files, write vexlor.txt, vexlor.svg and\n"
    "                 vexlor.csv into GAMEDIR as W does, save the book and exit,\n"
    "                 all without a terminal: for a script run after every turn\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "RACE is your race's code:\n";

constexpr const char* help_tail =
    "\nBash completion (GAMEDIR, RACE): share/bash-completion/completions/vexlor\n"
    "See vexlor(1) for the whole story: man vexlor\n";

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string race_lines() {
    std::string text;
    for (int race = 1; race <= race_count; ++race) {
        const char code = race_code(race);
        std::string line = "  " + std::string(1, code);
        if (code >= 'a') line += std::string(", ") + static_cast<char>(code - 'a' + 'A');
        line = padded(line, 8) + race_names[race - 1];
        if (code >= 'a') line += " (race " + std::to_string(race) + ")";
        text += line + "\n";
    }
    return text;
}

// One line per action: keys that do the same thing (N and n) share it. The meanings
// line up two blanks after the widest set of keys.
std::string key_lines() {
    std::vector<KeyHelp> keys;
    for (const BrowserKey& key : browser_keys()) keys.push_back(help_of(key));
    const std::vector<KeyHelp> lines = grouped_keys(keys, ", ");
    std::size_t widest = 0;
    for (const KeyHelp& line : lines) widest = std::max(widest, line.keys.size());
    std::string text;
    for (const KeyHelp& line : lines) text += "  " + padded(line.keys, widest + 2) + line.description + "\n";
    return text;
}

bool is(const char* arg, const char* short_name, const char* long_name) {
    return std::strcmp(arg, short_name) == 0 || std::strcmp(arg, long_name) == 0;
}

}  // namespace

Mode mode_of(int argc, char** argv) {
    if (argc < 2) return Mode::browse;
    if (is(argv[1], "-h", "--help")) return Mode::help;
    if (is(argv[1], "-V", "--version")) return Mode::version;
    if (std::strcmp(argv[1], "--write") == 0) return Mode::write;
    return Mode::browse;
}

std::string help_text() { return help_head + race_lines() + "\nKeys:\n" + key_lines() + help_tail; }

std::string version_text() { return std::string("vexlor ") + program_version + "\n"; }

}  // namespace vexlor
