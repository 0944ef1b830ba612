#pragma once
// The W key: the printed list written to a file in the game directory.

namespace vexlor {

class Book;

// Writes the list and shows the outcome until the next key.
void write_list(Book& book);

}  // namespace vexlor
