#pragma once
// The W key: the printed list, the star map picture and the CSV file written to files in
// the game directory (vexlor.txt, vexlor.svg, vexlor.csv).

#include <string>

namespace vexlor {

class Book;

// How a write went: the message W shows, and whether all three files were written.
struct WriteOutcome {
    std::string message;
    bool written = false;
};

// Writes the three files into the game directory, each replacing any older file whole,
// in the order list, map, CSV, and stops at the first that fails. The book and its
// database file are not touched.
WriteOutcome write_game_files(const Book& book);

// What a write that wrote all three files says: "Written to DIRECTORY: vexlor.txt,
// vexlor.svg, vexlor.csv" ("Written: ..." for the starting directory).
std::string written_message(const std::string& directory);

// Writes the three files and shows the outcome until the next key.
void write_list(Book& book);

}  // namespace vexlor
