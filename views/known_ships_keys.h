#pragma once
// The known-ships list's keys: the filters it toggles, and every key with what it does,
// for the key-list pop-up, the list's key line and the row below it.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "book/known_ships.h"
#include "screen/key_help.h"

namespace vexlor {

// A filter key: its letter, what it does, its words in the key line, the flag it turns
// on and off, and the flag it turns off when it turns its own on (or null). F and J
// exclude each other: the threat view holds only foreign ships anyway, and a foreign
// filter kept unseen under it would come back when J is turned off.
struct FilterKey {
    char key;
    const char* description;
    const char* hint;
    bool ShipFilter::*flag;
    bool ShipFilter::*turns_off;
};
std::span<const FilterKey> filter_keys();

// A key of one of the merge summary's numbers: its letter and the kind of ship its
// filter keeps; one of them at a time (again: all).
struct ChangeKey {
    char key;
    TurnChange change;
};
std::span<const ChangeKey> change_keys();

// The list's keys with what each does, for the key lists; "?" is hinted on the row
// below the list, every other hinted key on the list's key line.
std::vector<KeyHelp> known_ships_keys();

// The list's key line: the hints of its keys that fit in `width` characters.
std::string known_ships_key_line(std::size_t width);

}  // namespace vexlor
