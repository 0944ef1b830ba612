#pragma once
// The W key: the printed list and the star map picture written to files in the game
// directory (vexlor.txt, vexlor.svg).

namespace vexlor {

class Book;

// Writes both files and shows the outcome until the next key.
void write_list(Book& book);

}  // namespace vexlor
