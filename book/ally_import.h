#pragma once
// The sightings an ally shares: an allied race's own turn files (targetM.dat, shipM.dat,
// shipxyM.dat) placed in the game directory, merged after the player's own. The player's
// files win for every slot they refreshed this turn; an ally's files never touch the
// player's own ships, never make a ship the player's own and never change a note.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "book/relations.h"
#include "book/ship_entry.h"
#include "book/turn_import.h"

namespace vexlor {

struct AllyImport {
    std::vector<int> races;            // the allies whose files were there, race order
    std::vector<std::string> faulty;   // their files that were cut short or too long
    // "Ally files read as far as they go: target3.dat, shipxy3.dat", or "".
    std::string notice() const;
};

// One ally's three files, already open (null for a file that is not there).
struct AllyFiles {
    int race = 0;
    std::FILE* target = nullptr;
    std::FILE* ship = nullptr;
    std::FILE* shipxy = nullptr;
};

// Merges `ally`'s files into `entries` after the player's (race `own`) own merge, which
// left `sources`; each slot taken is noted in `sources` and `from`. A slot an earlier
// ally took this turn is left to it.
void merge_ally(EntryTable& entries, TurnSources& sources, SourceRaces& from, int own, const AllyFiles& ally);

// Opens and merges the files in the current directory of every race that `relations`
// marks ally, the player's race `own` excepted, in race order.
AllyImport merge_ally_files(EntryTable& entries, TurnSources& sources, SourceRaces& from, int own,
                            const Relations& relations);

}  // namespace vexlor
