#pragma once
// The one place that turns a colour of the emulator's screen back into the colour number
// a player sees: the PC numbering of the program's attribute bytes (0 black, 1 blue,
// 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, 8 to 15 their bright forms).

#include <vterm.h>

namespace e2e {

enum class Layer { foreground, background };

// The number that stands for the terminal's own default colour, in either layer, where
// it is kept apart from the palette's.
inline constexpr int own_colour = 16;

// The colour number 0..15 of `colour` as the emulator `state` draws it, or -1 for a
// colour outside its 16-colour palette. The terminal's default colours count as light
// grey on black (`own_colour` with `defaults_apart`: what a terminal whose own colours
// are something else would show); a bold foreground among the first eight shows as its
// bright form, the way terminals with eight colours draw bright text.
int colour_number(const VTermState* state, VTermColor colour, Layer layer, bool bold, bool defaults_apart = false);

}  // namespace e2e
