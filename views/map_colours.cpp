#include "views/map_colours.h"

#include <array>

#include "book/ship_entry.h"
#include "book/star_tracks.h"

namespace vexlor {
namespace {

// The 16 text colours as a VGA shows them.
constexpr std::array<Rgb, 16> text_colours = {{
    {0, 0, 0}, {0, 0, 170}, {0, 170, 0}, {0, 170, 170}, {170, 0, 0}, {170, 0, 170}, {170, 85, 0}, {170, 170, 170},
    {85, 85, 85}, {85, 85, 255}, {85, 255, 85}, {85, 255, 255}, {255, 85, 85}, {255, 85, 255}, {255, 255, 85},
    {255, 255, 255},
}};

long colour_distance(const Rgb& a, const Rgb& b) {
    const long dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The nearest text colour to `want` that is not taken (black and dark grey always are).
std::uint8_t nearest_free(const Rgb& want, const std::array<bool, 16>& taken) {
    std::uint8_t best = 7;
    long best_distance = -1;
    for (std::uint8_t c = 1; c < 16; ++c) {
        if (c == dark_grey || taken[c]) continue;
        const long distance = colour_distance(want, text_colours[c]);
        if (best_distance < 0 || distance < best_distance) best = c, best_distance = distance;
    }
    return best;
}

// Each race in turn takes the nearest colour no race before it took, so no two races
// look alike on the terminal; a number that names no race takes the nearest of all.
std::array<std::uint8_t, race_count> race_colours_on_terminal() {
    std::array<std::uint8_t, race_count> colours{};
    std::array<bool, 16> taken{};
    for (int race = 1; race <= race_count; ++race) {
        colours[static_cast<std::size_t>(race - 1)] = nearest_free(race_rgb(static_cast<std::int16_t>(race)), taken);
        taken[colours[static_cast<std::size_t>(race - 1)]] = true;
    }
    return colours;
}

}  // namespace

std::uint8_t race_attribute(std::int16_t owner) {
    static const std::array<std::uint8_t, race_count> colours = race_colours_on_terminal();
    if (!names_race(owner)) return nearest_free(race_rgb(owner), {});
    return colours[static_cast<std::size_t>(owner - 1)];
}

std::uint8_t dimmed(std::uint8_t colour) {
    if (colour >= 9 && colour != 15) return static_cast<std::uint8_t>(colour - 8);
    return colour == 15 ? 0x07 : dark_grey;
}

}  // namespace vexlor
