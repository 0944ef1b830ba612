#pragma once
// The fleet strength summary of one race.

namespace vexlor {

class Book;

// Asks for a race and shows its known ships counted by hull type until the next key.
void summary(Book& book);

}  // namespace vexlor
