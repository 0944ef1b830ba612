#include "harness/colours.h"

namespace e2e {
namespace {

// Terminal colour order (0 black, 1 red, 2 green, 3 yellow, 4 blue ...) differs from the
// PC order in that red and blue trade places: swap bits 0 and 2.
int pc_from_terminal_index(int index) { return (index & 0b1010) | ((index & 1) << 2) | ((index >> 2) & 1); }

bool same_rgb(const VTermColor& a, const VTermColor& b) {
    return a.rgb.red == b.rgb.red && a.rgb.green == b.rgb.green && a.rgb.blue == b.rgb.blue;
}

// The palette index 0..15 whose colour equals `colour`, or -1.
int palette_index(const VTermState* state, VTermColor colour) {
    if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) return colour.indexed.idx;
    vterm_state_convert_color_to_rgb(state, &colour);
    for (int index = 0; index < 16; ++index) {
        VTermColor entry;
        vterm_state_get_palette_color(state, index, &entry);
        vterm_state_convert_color_to_rgb(state, &entry);
        if (same_rgb(entry, colour)) return index;
    }
    return -1;
}

}  // namespace

int colour_number(const VTermState* state, VTermColor colour, Layer layer, bool bold, bool defaults_apart) {
    int number = -1;
    if (layer == Layer::foreground && VTERM_COLOR_IS_DEFAULT_FG(&colour)) {
        if (defaults_apart) return own_colour;
        number = 7;
    } else if (layer == Layer::background && VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        if (defaults_apart) return own_colour;
        number = 0;
    } else {
        const int index = palette_index(state, colour);
        if (index < 0) return -1;
        number = pc_from_terminal_index(index);
    }
    if (layer == Layer::foreground && bold && number < 8) number += 8;
    return number;
}

}  // namespace e2e
