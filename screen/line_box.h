#pragma once
// The small one-line box that notices and prompts share: centred across rows 11 to 13,
// giving back the cells, the cursor and the attribute it covered when it goes.

#include "screen/saved_area.h"

namespace vexlor {

class LineBox {
public:
    // Draws a box `width` cells wide (frame included) in `attribute`, and leaves the
    // cursor at the start of its line with that attribute current.
    LineBox(int width, int attribute);
    LineBox(const LineBox&) = delete;
    LineBox& operator=(const LineBox&) = delete;

private:
    int left_;
    SavedCursor cursor_;  // made before the cells are saved, so put back after them
    SavedArea covered_;
};

}  // namespace vexlor
