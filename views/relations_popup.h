#pragma once
// The relations pop-up (R): the eleven races with the player's relation to each.

namespace vexlor {

class Book;

// Lists the races in a box; a race key or Up and Down choose one, Space or Enter turn its
// relation (enemy, neutral, ally, enemy), Escape closes the box with the screen, cursor
// and attribute put back. A changed relation is written to vexlor.rel at the close; a
// notice says so when it cannot be.
void relations_popup(Book& book);

}  // namespace vexlor
