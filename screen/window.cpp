#include "screen/window.h"

#include <array>

#include "screen/console.h"

namespace vexlor {
namespace {

struct BoxGlyphs {
    std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

// Code page 437 frame characters, indexed by style.
constexpr std::array<BoxGlyphs, 4> box_glyphs = {{
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},  // single_box
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},  // double_box
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},  // mixed_box
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank_box
}};

void edge_row(int row, int left, int right, std::uint8_t first, std::uint8_t middle, std::uint8_t last,
              std::uint8_t attribute) {
    put_cell(left, row, first, attribute);
    for (int col = left + 1; col < right; ++col) put_cell(col, row, middle, attribute);
    put_cell(right, row, last, attribute);
}

}  // namespace

void mywindow(int left, int top, int right, int bottom, boxtype style, int attribute) {
    const bool known = style >= single_box && style <= blank_box;
    const BoxGlyphs& g = box_glyphs[known ? style : blank_box];
    const auto attr = static_cast<std::uint8_t>(attribute & 0xFF);
    edge_row(top, left, right, g.top_left, g.horizontal, g.top_right, attr);
    for (int row = top + 1; row <= bottom; ++row) edge_row(row, left, right, g.vertical, ' ', g.vertical, attr);
    // The bottom edge comes last, so a box one row high shows the bottom edge.
    edge_row(bottom, left, right, g.bottom_left, g.horizontal, g.bottom_right, attr);
}

}  // namespace vexlor
