// The ship detail window: everything the book knows about one ship, and the planets
// within one jump of it, over the page until the next key.

#include <cstdint>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/jump_range.h"
#include "book/planets.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "views/detail_window.h"

namespace vexlor {
namespace {

// The ship window, frame included, and the last column of its inside.
constexpr int ship_left = 8, ship_top = 3, ship_right = 38, ship_bottom = 24;
constexpr int ship_inside_right = ship_right - 1;
// The hull window.
constexpr int hull_left = 40, hull_top = 6, hull_right = 76, hull_bottom = 18;
constexpr int hull_inside_right = hull_right - 1;

constexpr int text_col = 10;       // the ship window's lines
constexpr int hull_text_col = 42;  // the hull window's lines
constexpr int title_row = 9;
constexpr int list_top = 11;
constexpr int list_bottom = ship_bottom - 1;
constexpr int list_rows = list_bottom - list_top + 1;

// Writes `text` at (col, row) in the current attribute, cut at column `right`, so that
// a long or damaged text never runs onto a frame or past it.
void put_line(int col, int row, int right, const std::string& text) {
    gotoxy(col, row);
    const auto room = static_cast<std::size_t>(right - col + 1);
    cprintf("%s", text.substr(0, room).c_str());
}

// The message for each missing planet file, one file a row, on the rows that the empty
// planet list leaves free inside the ship window: always whole, never over a frame, and
// wherever the cursor stands.
void show_missing_files(const PlanetFiles& found) {
    int row = list_top;
    if (!found.xyplan_found) put_line(text_col, row++, ship_inside_right, PlanetFiles::xyplan_missing);
    if (!found.names_found) put_line(text_col, row, ship_inside_right, PlanetFiles::names_missing);
}

std::string figure(const char* label, const hull_record* hull, std::int16_t hull_record::*field) {
    return std::string(label) + (hull ? std::to_string(hull->*field) : std::string("?"));
}

// Rows 4..8: mass, position, the planet there, age of the data, heading and warp.
void draw_ship_lines(const ship_entry& ship, const PlanetTable& planets) {
    textattr(input_colour);
    put_line(text_col, 4, ship_inside_right, "Mass of ship " + std::to_string(ship.mass));
    put_line(text_col, 5, ship_inside_right,
             "Located at " + std::to_string(ship.x) + "," + std::to_string(ship.y));
    char location[20];
    checklocation(location, planets, ship.x, ship.y);
    put_line(text_col, 6, ship_inside_right, std::string(text_of(location)));
    put_line(text_col, 7, ship_inside_right, position_current(ship) ? "Data is current" : "Data is stale");
    const std::string heading = heading_known(ship) ? std::to_string(ship.heading) : "???";
    put_line(text_col, 8, ship_inside_right, "Heading " + heading + " warp " + std::to_string(ship.warp));
}

// The race name stays in the ship window's attribute, so it stands out on the blue.
void draw_hull_window(Book& book, const ship_entry& ship) {
    book.my_window(hull_left, hull_top, hull_right, hull_bottom, single_box, hull_frame_colour);
    textattr(input_colour);
    put_line(hull_text_col, 7, hull_inside_right, race_label(ship.owner));
    textattr(panel_colour);
    put_line(hull_text_col, 8, hull_inside_right, std::string(text_of(ship.name)));
    put_line(hull_text_col, 9, hull_inside_right, book.hull_label(ship.hull));
    const hull_record* hull = book.hull_of(ship.hull);
    put_line(hull_text_col, 11, hull_inside_right, figure("Fuel Capacity ", hull, &hull_record::fuel_capacity));
    put_line(hull_text_col, 12, hull_inside_right, figure("Hull mass ", hull, &hull_record::hull_mass));
    put_line(hull_text_col, 13, hull_inside_right, figure("Cargo bays ", hull, &hull_record::cargo_bays));
    put_line(hull_text_col, 14, hull_inside_right, figure("Fighter bays ", hull, &hull_record::fighter_bays));
    put_line(hull_text_col, 15, hull_inside_right, figure("Torpedo bays ", hull, &hull_record::torpedo_bays));
    put_line(hull_text_col, 16, hull_inside_right, figure("Beam weapons ", hull, &hull_record::beam_weapons));
}

// One planet a row from row 11 down. When there are more than the rows hold, the last
// row tells how many are left out, so the player knows the list is not complete.
void draw_jump_list(const std::vector<int>& numbers, const PlanetTable& planets) {
    const std::size_t fits = static_cast<std::size_t>(list_rows);
    const std::size_t shown = numbers.size() <= fits ? numbers.size() : fits - 1;
    int row = list_top;
    for (std::size_t i = 0; i < shown; ++i, ++row) {
        const int number = numbers[i];
        const planetxy& p = planets.planet[static_cast<std::size_t>(number - 1)];
        put_line(text_col, row, ship_inside_right, std::to_string(number) + " " + std::string(text_of(p.name)));
    }
    if (shown < numbers.size()) {
        put_line(text_col, row, ship_inside_right, "...and " + std::to_string(numbers.size() - shown) + " more");
    }
}

// The two windows, the ship's lines, and the planets one jump away.
void draw_details(Book& book, const ship_entry& ship) {
    book.my_window(ship_left, ship_top, ship_right, ship_bottom, mixed_box, input_colour);
    // One reading of the two files serves both the location and the jump list.
    PlanetTable planets;
    const PlanetFiles found = loadplanets(planets);
    textattr(input_colour);
    if (!found.both()) show_missing_files(found);

    draw_ship_lines(ship, planets);
    draw_hull_window(book, ship);

    textattr(input_colour);
    put_line(text_col, title_row, ship_inside_right, "Thinking...Please wait");
    const std::vector<int> in_range = planets_in_range(planets, ship.x, ship.y);
    put_line(text_col, title_row, ship_inside_right, std::string(22, ' '));
    put_line(text_col, title_row, ship_inside_right, "Planets one jump away:");
    draw_jump_list(in_range, planets);
}

}  // namespace

void show_ship_details(Book& book, const ship_entry& ship) {
    if (!listed(ship)) return;
    {
        const SavedArea whole_screen(1, 1, screen_cols, screen_rows);
        draw_details(book, ship);
        wait_for_key();
    }
    textattr(after_popup_colour);
}

void Book::Info(int line) { show_ship_details(*this, entry_on_line(line)); }

}  // namespace vexlor
