#pragma once
// The guard of every pop-up: saves the cells of a screen rectangle (bounds included) when
// made and puts them back, characters and attributes, when it goes out of scope, so a
// pop-up gives back every cell it covered on every path.

#include <array>
#include <cstdint>

#include "screen/console.h"

namespace vexlor {

class SavedArea {
public:
    SavedArea(int left, int top, int right, int bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom),
          saved_(gettext(left, top, right, bottom, cells_.data()) != 0) {}
    ~SavedArea() {
        if (saved_) puttext(left_, top_, right_, bottom_, cells_.data());
    }
    SavedArea(const SavedArea&) = delete;
    SavedArea& operator=(const SavedArea&) = delete;

private:
    int left_, top_, right_, bottom_;
    std::array<std::uint8_t, screen_bytes> cells_{};
    bool saved_;
};

// Its companion for a pop-up that must leave the cursor as it found it: saves the cursor
// position and shape and the current attribute when made, puts them back when it goes
// out of scope. Made before the SavedArea, it is put back after the cells.
class SavedCursor {
public:
    SavedCursor() : col_(wherex()), row_(wherey()), attribute_(screen_state().attribute), type_(screen_state().cursor_type) {}
    ~SavedCursor() {
        textattr(attribute_);
        gotoxy(col_, row_);
        _setcursortype(type_);
    }
    SavedCursor(const SavedCursor&) = delete;
    SavedCursor& operator=(const SavedCursor&) = delete;

private:
    int col_, row_, attribute_, type_;
};

}  // namespace vexlor
