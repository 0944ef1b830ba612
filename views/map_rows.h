#pragma once
// The map's two bottom rows: the selected ship's row and the legend of the keys.

#include <string>
#include <vector>

#include "views/map_chart.h"

namespace vexlor {

class Book;

// The selected ship's row: number, race, name, hull, last position and its age (with
// an arrow to the position estimated now when it is old and the ship moves), the
// nearest own ship and its distance, and the start of the note.
std::string selection_text(const Book& book, int ship);

// Draws the selected ship's row and the legend, as much of it as the width holds, on the
// canvas's last two rows.
void draw_map_rows(Canvas& canvas, const MapFrame& frame, const Book& book, int selected,
                   const std::vector<LegendEntry>& legend);

}  // namespace vexlor
