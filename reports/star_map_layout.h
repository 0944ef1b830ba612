#pragma once
// What the star map's two forms share, vexlor.svg (a still picture) and vexlor.html (a
// map to zoom, pan and step through the turns): the sizes of the marks, the race
// colours as CSS, the fitted view and where the planet names go.

#include <optional>
#include <string>
#include <vector>

#include "reports/label_layout.h"
#include "reports/star_map.h"

namespace vexlor {

// Marks, lines and type on the chart, in pixels of the fitted picture.
namespace map_marks {
inline constexpr double planet_radius = 1.6;
inline constexpr double sighted_radius = 4;
inline constexpr double own_half_side = 5;
inline constexpr double label_offset = 6;  // a ship's number, right of and above its mark
inline constexpr double ship_number_size = 9;
inline constexpr double planet_name_size = 8;
inline constexpr double line_width = 1.2;
inline constexpr double stale_opacity = 0.35;
}  // namespace map_marks

// The CSS rules that colour each race's marks (".race1" .. ".race11", ".race-none") and
// its tracks and course lines.
std::string race_colour_rules();

// "Privateer, turn 3": the race of the book's own ships and the newest turn of the
// tracks, either part left out when not known.
std::string star_map_subject(const Book& book, const ShipTracks* tracks);

// The part of the game the map shows, y upwards, and its pixels per game unit on the
// fitted picture (whose longer side is 1000 pixels).
struct ChartFit {
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    double scale = 1;
};
ChartFit star_map_fit(const Book& book, const PlanetTable& planets, const ShipTracks* tracks);

// A planet's name beside its dot: where its baseline begins (or centres, or ends),
// in pixels from the dot's centre, y downwards.
struct LabelOffset {
    double dx = 0, dy = 0;
    Anchor anchor = Anchor::start;
};

// The planet names as placed on the picture drawn `zoom` times the fitted scale, the
// marks and the type keeping their pixel sizes: one entry per planet of the table, in
// order, empty where the name finds no free place. Zoom 1 is vexlor.svg's placing.
std::vector<std::optional<LabelOffset>> star_map_planet_labels(const Book& book, const PlanetTable& planets,
                                                               const ShipTracks* tracks, double zoom);

}  // namespace vexlor
