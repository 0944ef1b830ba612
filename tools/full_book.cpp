/*
 * Builds the book by letting Book merge the full game's turn files, so write_full_game must have
 * run on the same directory first.
 */
#include "tools/full_book.h"

#include <cstdio>

#include "book/book.h"
#include "tools/demo_game.h"

namespace vexlor::fixtures {

void write_full_book(const std::string& gamedir) {
    Book book(no_files, gamedir + "/vexlor.dbf");
    book.target_file = gamedir + "/" + target_file_name(demo_race);
    book.shipxy_file = gamedir + "/" + position_file_name(demo_race);
    book.ship_file = gamedir + "/" + ship_file_name(demo_race);
    book.ReadFileToBook();
    for (ship_entry& e : book.entry)
        std::snprintf(e.notes, sizeof e.notes, "Note for ship %d: seen near the rim, check cargo", e.id);
    // Comes last, because the file must hold both the merged ships and their notes.
    book.WriteBookToFile();
}

}  // namespace vexlor::fixtures
