#pragma once
// The map's race colours on the terminal: vexlor.svg's race colours (book/star_tracks.h)
// reduced to the 16 text colours, and how a mark fades.

#include <cstdint>

namespace vexlor {

// Dark grey: the faint things of the map (planets, the jump circle, the oldest tracks).
inline constexpr std::uint8_t dark_grey = 0x08;

// The colour a race's marks take on the terminal: the nearest of the 16 text colours to
// its star map colour that no race of a lower number took (black and dark grey, which
// the map itself uses, left out).
std::uint8_t race_attribute(std::int16_t owner);

// A race colour as it fades: the darker half of a bright colour, dark grey for the rest.
std::uint8_t dimmed(std::uint8_t colour);

}  // namespace vexlor
