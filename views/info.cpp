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

// The room of a line of each window: from its text column to the last column inside, so
// that a long or damaged text never runs onto a frame or past it.
constexpr int ship_line_width = ship_inside_right - text_col + 1;
constexpr int hull_line_width = hull_inside_right - hull_text_col + 1;

void put_ship_line(int row, const std::string& text) { put_text(text_col, row, text, ship_line_width, input_colour); }
void put_hull_line(int row, const std::string& text, std::uint8_t attribute) {
    put_text(hull_text_col, row, text, hull_line_width, attribute);
}

// The message for each missing planet file, one file a row, on the rows that the empty
// planet list leaves free inside the ship window: always whole, never over a frame, and
// wherever the cursor stands.
void show_missing_files(const PlanetFiles& found) {
    int row = list_top;
    if (!found.xyplan_found) put_ship_line(row++, PlanetFiles::xyplan_missing);
    if (!found.names_found) put_ship_line(row, PlanetFiles::names_missing);
}

std::string figure(const char* label, const hull_record* hull, std::int16_t hull_record::*field) {
    return std::string(label) + (hull ? std::to_string(hull->*field) : std::string("?"));
}

// Rows 4..8: mass, position, the planet there, age of the data, heading and warp.
void draw_ship_lines(const ship_entry& ship, const PlanetTable& planets) {
    put_ship_line(4, "Mass of ship " + std::to_string(ship.mass));
    put_ship_line(5, "Located at " + std::to_string(ship.x) + "," + std::to_string(ship.y));
    char location[20];
    checklocation(location, planets, ship.x, ship.y);
    put_ship_line(6, std::string(text_of(location)));
    put_ship_line(7, position_current(ship) ? "Data is current" : "Data is stale");
    const std::string heading = heading_known(ship) ? std::to_string(ship.heading) : "???";
    put_ship_line(8, "Heading " + heading + " warp " + std::to_string(ship.warp));
}

// The race name stays in the ship window's attribute, so it stands out on the blue.
void draw_hull_window(Book& book, const ship_entry& ship) {
    book.my_window(hull_left, hull_top, hull_right, hull_bottom, single_box, hull_frame_colour);
    put_hull_line(7, race_label(ship.owner), input_colour);
    put_hull_line(8, std::string(text_of(ship.name)), panel_colour);
    put_hull_line(9, book.hull_label(ship.hull), panel_colour);
    const hull_record* hull = book.hull_of(ship.hull);
    put_hull_line(11, figure("Fuel Capacity ", hull, &hull_record::fuel_capacity), panel_colour);
    put_hull_line(12, figure("Hull mass ", hull, &hull_record::hull_mass), panel_colour);
    put_hull_line(13, figure("Cargo bays ", hull, &hull_record::cargo_bays), panel_colour);
    put_hull_line(14, figure("Fighter bays ", hull, &hull_record::fighter_bays), panel_colour);
    put_hull_line(15, figure("Torpedo bays ", hull, &hull_record::torpedo_bays), panel_colour);
    put_hull_line(16, figure("Beam weapons ", hull, &hull_record::beam_weapons), panel_colour);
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
        put_ship_line(row, std::to_string(number) + " " + std::string(text_of(p.name)));
    }
    if (shown < numbers.size()) {
        put_ship_line(row, "...and " + std::to_string(numbers.size() - shown) + " more");
    }
}

// The two windows, the ship's lines, and the planets one jump away.
void draw_details(Book& book, const ship_entry& ship) {
    book.my_window(ship_left, ship_top, ship_right, ship_bottom, mixed_box, input_colour);
    // One reading of the two files serves both the location and the jump list.
    PlanetTable planets;
    const PlanetFiles found = loadplanets(planets);
    if (!found.both()) show_missing_files(found);

    draw_ship_lines(ship, planets);
    draw_hull_window(book, ship);

    put_ship_line(title_row, "Thinking...Please wait");
    const std::vector<int> in_range = planets_in_range(planets, ship.x, ship.y);
    put_ship_line(title_row, std::string(22, ' '));
    put_ship_line(title_row, "Planets one jump away:");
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
