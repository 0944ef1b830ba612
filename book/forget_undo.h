#pragma once
// The forgets of this session, so that they can be taken back newest first.

#include <vector>

#include "book/ship_entry.h"

namespace vexlor {

class Book;

class ForgetUndo {
public:
    // Keeps every byte of ship `ship` (1..500) before it is forgotten. An empty slot
    // (all zero bytes) has nothing to give back and is not kept.
    void remember(const Book& book, int ship);

    enum class Result {
        restored,      // the newest forget is undone
        nothing,       // no forget left to undo
        slot_changed,  // the newest forgotten slot was given a note since; it stays as it is
    };
    struct Outcome {
        Result result;
        int ship;  // the ship concerned, 0 for nothing
    };
    // Puts the newest forgotten entry back into its own slot, as long as that slot
    // still holds the zero bytes of the forget. Either way that forget is done with: a
    // refused one would block every older forget behind it for good, as a typed note
    // is never taken back but by another forget.
    Outcome undo(Book& book);

private:
    struct Forgotten {
        int ship;
        ship_entry entry;
    };
    std::vector<Forgotten> forgotten_;
};

}  // namespace vexlor
