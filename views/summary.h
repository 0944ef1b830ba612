#pragma once
// The fleet strength summary of one race.

namespace vexlor {

class Book;

// Asks for a race and shows its known ships counted by hull type until the next key.
// Escape at the race prompt closes it, the screen given back.
void summary(Book& book);

}  // namespace vexlor
