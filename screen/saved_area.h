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

}  // namespace vexlor
