#pragma once
// The W key: the printed list, the star map picture, the CSV file and the browser map
// written to files in the game directory (vexlor.txt, vexlor.svg, vexlor.csv, vexlor.html).

#include <string>

namespace vexlor {

class Book;

// How a write went: the message W shows, and whether all four files were written.
struct WriteOutcome {
    std::string message;
    bool written = false;
};

// Writes the four files into the game directory, each replacing any older file whole,
// in the order list, map, CSV, browser map, each on its own: one that fails keeps none
// of the others back, and the message names every file that could not be written
// ("vexlor.txt, vexlor.csv, vexlor.html written, cannot write DIR/vexlor.svg"). The book
// and its database file are not touched.
WriteOutcome write_game_files(const Book& book);

// What a write that wrote all four files says: "Written to DIRECTORY: vexlor.txt,
// vexlor.svg, vexlor.csv, vexlor.html" ("Written: ..." for the starting directory).
std::string written_message(const std::string& directory);

// Writes the four files and shows the outcome until the next key.
void write_list(Book& book);

}  // namespace vexlor
