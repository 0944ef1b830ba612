#pragma once
// The star map on the terminal, drawn into a canvas as large as the terminal: planets as
// faint dots, tracks and course lines (each switchable), the selected ship's jump
// circle, planet names, and the ships on top, one cell each; below the chart the
// selected ship's row and the row of keys. With Braille each cell holds 2 x 4 points,
// else one point in ASCII.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "book/chart_fit.h"
#include "book/chart_select.h"
#include "book/star_tracks.h"
#include "screen/canvas.h"
#include "screen/terminal.h"
#include "views/map_colours.h"

namespace vexlor {

class Book;
struct PlanetTable;
struct ship_entry;

// What the map draws from.
struct MapData {
    const Book& book;
    const PlanetTable& planets;
    const ShipTracks& tracks;
};

// The canvas's layout on a terminal: the chart over every row but the last two (the
// selected ship's row, then the keys), and how many points a cell holds.
struct MapFrame {
    int cols = 80, rows = 23;  // the chart's cells
    int dots_x = 2, dots_y = 4;
    double aspect = 1;  // a point's height over its width (a cell is twice as tall as wide)

    int points_wide() const { return cols * dots_x; }
    int points_high() const { return rows * dots_y; }
    int info_row() const { return rows + 1; }
    int legend_row() const { return rows + 2; }
};
MapFrame map_frame(TerminalShape shape);

// Where the map looks and what it shows.
struct MapView {
    int selected = 0;  // ship number 1..500, 0 while no ship is charted
    double centre_x = 0, centre_y = 0;
    double fit_scale = 1;  // game units a point when everything known fits
    int zoom = 0;          // halvings of fit_scale
    bool tracks = true, courses = true, all_names = false;

    double scale() const;  // game units a point now
};

// The finest zoom: about two light-years a point.
inline constexpr double finest_scale = 2;

// The bounds that everything known fits in (far outliers left out), at least 100 across.
ChartBounds map_bounds(const MapData& data);
// The scale at which `bounds` fill the chart of `frame`.
double fitted_scale(const ChartBounds& bounds, const MapFrame& frame);

// Whether the map shows entry `e`: every ship vexlor.svg charts, and every contact.
bool on_map(const ship_entry& e);

// The charted ships, by number.
std::vector<ChartShip> map_ships(const Book& book);

// Whether the point of game position (x, y) lies on the chart, `margin` cells inside
// its edges.
bool on_chart(const MapView& view, const MapFrame& frame, double x, double y, int margin = 0);

// A key of the legend row: its name and what it does, in a word or two.
using LegendEntry = std::pair<std::string, std::string>;

// The whole canvas: the chart, the selected ship's row and the legend row.
Canvas draw_map(const MapData& data, const MapView& view, const MapFrame& frame, const std::vector<LegendEntry>& legend);

}  // namespace vexlor
