#include "views/map_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

#include "book/book.h"
#include "book/course.h"
#include "book/jump_range.h"
#include "book/planets.h"
#include "book/records.h"
#include "views/map_colours.h"
#include "views/map_rows.h"

namespace vexlor {
namespace {

constexpr std::uint8_t chart_colour = 0x07;      // blanks of the chart
constexpr std::uint8_t circle_colour = dark_grey;  // the jump circle, faint
constexpr std::uint8_t name_colour = 0x07;        // light grey: planet names
constexpr std::uint8_t selected_colour = 0x1F;    // white on blue: the selected ship
constexpr std::uint8_t ally_colour = 0x2F;        // white on green: an ally's ship, whatever its race
constexpr int names_near = 8;  // planet names shown around the selection

// The whole point nearest to `v`, a point coordinate of the chart (within a few hundred
// thousand of it, as 16-bit positions at any scale of the map are): a cast and a
// correction, cheaper than floor on every processor the program is built for.
int nearest_point(double v) {
    const double r = v + 0.5;
    const int i = static_cast<int>(r);
    return i - (r < i ? 1 : 0);
}

// Where game positions land: points from the chart's top left, y downward.
struct Projection {
    Projection(const MapFrame& f, double x, double y, double units_a_point)
        : frame(f), centre_x(x), centre_y(y), scale(units_a_point), across(1 / units_a_point),
          down(1 / (units_a_point * f.aspect)), mid_x(f.points_wide() / 2.0), mid_y(f.points_high() / 2.0) {}

    const MapFrame& frame;
    double centre_x, centre_y, scale;
    double across, down;  // points a game unit, each way
    double mid_x, mid_y;

    double px(double x) const { return mid_x + (x - centre_x) * across; }
    double py(double y) const { return mid_y - (y - centre_y) * down; }
    bool inside(double x, double y) const {
        return x >= 0 && x < frame.points_wide() && y >= 0 && y < frame.points_high();
    }
    // The cell (1-based) of point (x, y).
    int col(double x) const { return static_cast<int>(std::floor(x)) / frame.dots_x + 1; }
    int row(double y) const { return static_cast<int>(std::floor(y)) / frame.dots_y + 1; }
};

class ChartPainter {
public:
    ChartPainter(Canvas& canvas, const Projection& p) : canvas_(canvas), p_(p) {}

    // One point, as a Braille dot or (one point a cell) a '.'.
    void plot(double x, double y, std::uint8_t attr) {
        if (p_.inside(x, y)) plot_at(static_cast<int>(x), static_cast<int>(y), attr);  // both 0 or more
    }

    // A line between two points, cut to the chart first, so a far end costs nothing;
    // dashed: two points drawn, one left out. Its points are the nearest whole points
    // to the line (Bresenham's steps, no division). `from_second`: the first point is
    // the last of the line before, already drawn.
    void line(double x0, double y0, double x1, double y1, std::uint8_t attr, bool dashed, bool from_second = false) {
        if (!(p_.inside(x0, y0) && p_.inside(x1, y1)) && !clip(x0, y0, x1, y1)) return;
        int ax = nearest_point(x0), ay = nearest_point(y0);
        const int bx = nearest_point(x1), by = nearest_point(y1);
        const int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
        const int step_x = ax < bx ? 1 : -1, step_y = ay < by ? 1 : -1;
        int error = dx + dy;
        for (int i = 0;; ++i) {
            if (!(from_second && i == 0) && (!dashed || i % 3 != 2)) plot_at(ax, ay, attr);
            if (ax == bx && ay == by) return;
            const int twice = 2 * error;
            if (twice >= dy) error += dy, ax += step_x;
            if (twice <= dx) error += dx, ay += step_y;
        }
    }

    void circle(double x, double y, double rx, double ry, std::uint8_t attr) {
        const double longest = std::max(rx, ry);
        if (longest < 1.5) return;
        const int steps = static_cast<int>(std::ceil(2 * std::numbers::pi * longest * 1.5));
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * std::numbers::pi * i / steps;
            plot(x + rx * std::cos(a) + 0.5, y + ry * std::sin(a) + 0.5, attr);
        }
    }

private:
    void plot_at(int x, int y, std::uint8_t attr) {
        if (x < 0 || y < 0 || x >= p_.frame.points_wide() || y >= p_.frame.points_high()) return;
        if (p_.frame.dots_x == 1) {
            canvas_.put(x + 1, y + 1, {'.', attr, 0});
        } else {
            canvas_.add_dot(x / 2 + 1, y / 4 + 1, x % 2, y % 4, attr);
        }
    }

    // Liang-Barsky: the part of the segment inside the chart (a point's width around it).
    bool clip(double& x0, double& y0, double& x1, double& y1) const {
        const double dx = x1 - x0, dy = y1 - y0;
        double t0 = 0, t1 = 1;
        const double low_x = -1, high_x = p_.frame.points_wide(), low_y = -1, high_y = p_.frame.points_high();
        const double edges[4][2] = {{-dx, x0 - low_x}, {dx, high_x - x0}, {-dy, y0 - low_y}, {dy, high_y - y0}};
        for (const auto& e : edges) {
            if (e[0] == 0) {
                if (e[1] < 0) return false;
                continue;
            }
            const double t = e[1] / e[0];
            if (e[0] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
        x1 = x0 + dx * t1, y1 = y0 + dy * t1;
        x0 = x0 + dx * t0, y0 = y0 + dy * t0;
        return true;
    }

    Canvas& canvas_;
    const Projection& p_;
};

std::uint8_t ship_colour(const ship_entry& e) {
    const std::uint8_t colour = race_attribute(e.owner);
    return position_current(e) ? colour : dimmed(colour);
}

void draw_planets(ChartPainter& paint, const Projection& p, const PlanetTable& planets) {
    for (int k = 0; k < planets.count && k < planet_slots; ++k) {
        const planetxy& planet = planets.planet[static_cast<std::size_t>(k)];
        paint.plot(p.px(planet.x), p.py(planet.y), dark_grey);
    }
}

// Fresh segments in the race's colour, older ones dimmed, the oldest dark grey.
std::uint8_t track_colour(std::uint8_t race, int step) {
    if (step <= 1) return race;
    return step <= 4 ? dimmed(race) : dark_grey;
}

// Each segment from the point where the one before ended; a segment that ends on the
// point it starts from (most, at a scale of many light-years a point) adds nothing.
void draw_tracks(ChartPainter& paint, const Projection& p, const MapData& data) {
    const int newest = newest_turn(data.tracks);
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = data.book.entry[static_cast<std::size_t>(slot)];
        const auto& points = data.tracks.by_slot[static_cast<std::size_t>(slot)];
        if (!on_map(e) || points.size() < 2) continue;
        const std::uint8_t race = race_attribute(e.owner);
        double x0 = p.px(points[0].x), y0 = p.py(points[0].y);
        int at_x = nearest_point(x0), at_y = nearest_point(y0);  // the point (x0, y0) rounds to
        bool drawn = false;  // whether that point is drawn already
        for (std::size_t i = 1; i < points.size(); ++i) {
            const TrackPoint& b = points[i];
            const double x1 = p.px(b.x), y1 = p.py(b.y);
            const int to_x = nearest_point(x1), to_y = nearest_point(y1);
            if (drawn && to_x == at_x && to_y == at_y) continue;
            const int step = track_fade_step(static_cast<long long>(newest) - b.turn);
            paint.line(x0, y0, x1, y1, track_colour(race, step), false, drawn);
            x0 = x1, y0 = y1, at_x = to_x, at_y = to_y;
            drawn = true;
        }
    }
}

void draw_courses(ChartPainter& paint, const Projection& p, const Book& book) {
    for (const ship_entry& e : book.entry) {
        if (!on_map(e)) continue;
        if (const auto course = estimated_course(e))
            paint.line(p.px(course->x1), p.py(course->y1), p.px(course->x2), p.py(course->y2), ship_colour(e), true);
    }
}

using CellShips = std::map<std::pair<int, int>, std::vector<int>>;  // (col, row) -> ship numbers

CellShips ships_by_cell(const Projection& p, const Book& book) {
    CellShips cells;
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        if (!on_map(e)) continue;
        const double x = p.px(e.x), y = p.py(e.y);
        if (p.inside(x, y)) cells[{p.col(x), p.row(y)}].push_back(slot + 1);
    }
    return cells;
}

// One ship: own ships a square, contacts a question mark, any other a diamond; several:
// how many (+ for more than 9). The selected ship's cell stands out.
CanvasCell ship_cell(const Book& book, const std::vector<int>& ships, int selected, bool ascii) {
    const bool has_selected = std::find(ships.begin(), ships.end(), selected) != ships.end();
    int shown = ships.front();
    for (int ship : ships)
        if (is_own(book.entry[static_cast<std::size_t>(ship - 1)], book.race)) shown = ship;
    if (has_selected) shown = selected;
    const ship_entry& e = book.entry[static_cast<std::size_t>(shown - 1)];
    std::uint8_t code = is_own(e, book.race) ? (ascii ? '#' : 0xFE) : is_contact(e) ? '?' : (ascii ? '*' : 0x04);
    if (ships.size() > 1) code = ships.size() > 9 ? '+' : static_cast<std::uint8_t>('0' + ships.size());
    const bool ally = !is_own(e, book.race) && book.relations.is_ally(e.owner);
    return {code, has_selected ? selected_colour : ally ? ally_colour : ship_colour(e), 0};
}

// An arrow on the chart's edge toward each charted ship outside it, one a cell, none
// over a ship.
void draw_edge_marks(Canvas& canvas, const Projection& p, const Book& book, const CellShips& ships, bool ascii) {
    const double half_w = p.frame.points_wide() / 2.0, half_h = p.frame.points_high() / 2.0;
    const ChartBounds edge{0.5, 0.5, 2 * half_w - 0.5, 2 * half_h - 0.5};
    std::map<std::pair<int, int>, bool> marked;
    for (const ship_entry& e : book.entry) {
        if (!on_map(e)) continue;
        const double x = p.px(e.x), y = p.py(e.y);
        if (p.inside(x, y)) continue;
        const ChartPoint at = edge_point(edge, x, y);
        const int col = p.col(at.x), row = p.row(at.y);
        if (ships.count({col, row}) || marked[{col, row}]) continue;
        marked[{col, row}] = true;
        // Which way, in cells: a cell is twice as tall as it is wide.
        const double dx = (x - half_w) / p.frame.dots_x, dy = (y - half_h) / p.frame.dots_y * 2;
        std::uint8_t code;
        if (std::abs(dx) >= std::abs(dy)) code = dx > 0 ? (ascii ? '>' : 0x1A) : (ascii ? '<' : 0x1B);
        else code = dy > 0 ? (ascii ? 'v' : 0x19) : (ascii ? '^' : 0x18);
        canvas.put(col, row, {code, ship_colour(e), 0});
    }
}

// The planets whose names are shown: every one in view, or those nearest the selected
// ship (within one jump).
std::vector<int> named_planets(const MapData& data, const MapView& view, const Projection& p) {
    std::vector<std::pair<double, int>> near;
    const ship_entry* sel = view.selected > 0 ? &data.book.entry[static_cast<std::size_t>(view.selected - 1)] : nullptr;
    for (int k = 0; k < data.planets.count && k < planet_slots; ++k) {
        const planetxy& planet = data.planets.planet[static_cast<std::size_t>(k)];
        if (!p.inside(p.px(planet.x), p.py(planet.y))) continue;
        if (view.all_names) {
            near.push_back({0, k});
        } else if (sel) {
            const double d = jump_distance(sel->x, sel->y, planet.x, planet.y);
            if (within_one_jump(d)) near.push_back({d, k});
        }
    }
    std::stable_sort(near.begin(), near.end());
    if (!view.all_names && near.size() > names_near) near.resize(names_near);
    std::vector<int> planets;
    for (const auto& n : near) planets.push_back(n.second);
    return planets;
}

// Each name right of its dot, else left of it, on cells that hold no ship and no other
// name; left out where neither side is free.
void draw_names(Canvas& canvas, const Projection& p, const MapData& data, const MapView& view, const CellShips& ships) {
    std::vector<bool> taken(static_cast<std::size_t>(p.frame.cols * p.frame.rows), false);
    auto is_free = [&](int col, int row, int length) {
        if (col < 1 || col + length - 1 > p.frame.cols) return false;
        for (int c = col; c < col + length; ++c) {
            if (ships.count({c, row}) || taken[static_cast<std::size_t>((row - 1) * p.frame.cols + c - 1)]) return false;
        }
        return true;
    };
    for (int k : named_planets(data, view, p)) {
        const planetxy& planet = data.planets.planet[static_cast<std::size_t>(k)];
        const std::string_view name = text_of(planet.name);
        const int length = static_cast<int>(name.size());
        const int col = p.col(p.px(planet.x)), row = p.row(p.py(planet.y));
        if (length == 0) continue;
        int at = is_free(col + 1, row, length) ? col + 1 : is_free(col - length, row, length) ? col - length : 0;
        if (at == 0) continue;
        canvas.put_text(at, row, name.data(), name.size(), name_colour);
        for (int c = at; c < at + length; ++c) taken[static_cast<std::size_t>((row - 1) * p.frame.cols + c - 1)] = true;
    }
}

}  // namespace

MapFrame map_frame(TerminalShape shape) {
    MapFrame f;
    f.cols = std::max(shape.cols, 80);
    f.rows = std::max(shape.rows, 25) - 2;
    if (!shape.braille) f.dots_x = 1, f.dots_y = 1;
    // A cell is twice as tall as wide: a point is (2 / dots_y) tall and (1 / dots_x) wide.
    f.aspect = (2.0 / f.dots_y) / (1.0 / f.dots_x);
    return f;
}

bool on_map(const ship_entry& e) { return on_star_map(e) || is_contact(e); }

double MapView::scale() const { return std::ldexp(fit_scale, -zoom); }

ChartBounds map_bounds(const MapData& data) {
    ChartBounds b = fit_chart(chart_points(data.book, data.planets, &data.tracks)).value_or(ChartBounds{0, 0, 0, 0});
    constexpr double least = 100;
    if (b.max_x - b.min_x < least) b.min_x = b.centre_x() - least / 2, b.max_x = b.min_x + least;
    if (b.max_y - b.min_y < least) b.min_y = b.centre_y() - least / 2, b.max_y = b.min_y + least;
    return b;
}

double fitted_scale(const ChartBounds& bounds, const MapFrame& frame) {
    // A point to spare at each edge, so that the outermost dots stay inside.
    const double across = (bounds.max_x - bounds.min_x) / std::max(1, frame.points_wide() - 2);
    const double down = (bounds.max_y - bounds.min_y) / std::max(1, frame.points_high() - 2) / frame.aspect;
    return std::max(across, down);
}

std::vector<ChartShip> map_ships(const Book& book) {
    std::vector<ChartShip> ships;
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        if (on_map(e)) ships.push_back({slot + 1, static_cast<double>(e.x), static_cast<double>(e.y)});
    }
    return ships;
}

bool on_chart(const MapView& view, const MapFrame& frame, double x, double y, int margin) {
    const Projection p{frame, view.centre_x, view.centre_y, view.scale()};
    const double px = p.px(x), py = p.py(y);
    return px >= margin * frame.dots_x && px < (frame.cols - margin) * frame.dots_x && py >= margin * frame.dots_y &&
           py < (frame.rows - margin) * frame.dots_y;
}

Canvas draw_map(const MapData& data, const MapView& view, const MapFrame& frame, const std::vector<LegendEntry>& legend) {
    Canvas canvas(frame.cols, frame.legend_row(), chart_colour);
    const Projection p{frame, view.centre_x, view.centre_y, view.scale()};
    const bool ascii = frame.dots_x == 1;
    ChartPainter paint(canvas, p);
    draw_planets(paint, p, data.planets);
    if (view.tracks) draw_tracks(paint, p, data);
    if (view.courses) draw_courses(paint, p, data.book);
    if (view.selected > 0) {
        const ship_entry& sel = data.book.entry[static_cast<std::size_t>(view.selected - 1)];
        paint.circle(p.px(sel.x), p.py(sel.y), jump_range / view.scale(), jump_range / (view.scale() * frame.aspect),
                     circle_colour);
    }
    const CellShips ships = ships_by_cell(p, data.book);
    draw_names(canvas, p, data, view, ships);
    draw_edge_marks(canvas, p, data.book, ships, ascii);
    for (const auto& [cell, numbers] : ships)
        canvas.put(cell.first, cell.second, ship_cell(data.book, numbers, view.selected, ascii));
    draw_map_rows(canvas, frame, data.book, view.selected, legend);
    return canvas;
}

}  // namespace vexlor
