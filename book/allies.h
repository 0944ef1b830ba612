#pragma once
// The start's work for allies: the relations read from beside the book, then the turn
// files of every ally merged after the player's own.

namespace vexlor {

class Book;

// Reads `book`'s relations file and merges the files of the races it marks ally into the
// book just made from the player's files (book.race set); what went wrong is added to
// book.start_notices.
void take_in_allies(Book& book);

}  // namespace vexlor
