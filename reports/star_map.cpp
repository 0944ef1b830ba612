#include "reports/star_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>

#include "book/book.h"
#include "book/chart_fit.h"
#include "book/jump_range.h"
#include "book/planets.h"
#include "book/records.h"
#include "reports/label_layout.h"
#include "reports/ship_list.h"
#include "reports/star_map_layout.h"
#include "reports/star_map_movement.h"
#include "reports/svg_text.h"
#include "screen/cp437.h"

namespace vexlor {
namespace {

using svg::num;

// Page geometry, in pixels.
constexpr double chart_pixels = 1000;  // the longer side of the fitted chart
constexpr double margin = 24;
constexpr double name_room = 80;  // right of the chart, for the names of the easternmost planets
constexpr double legend_width = 190;
constexpr double legend_height = 460;
constexpr double scale_bar_pixels = 150;  // at most
// Marks, lines and type inside the chart, in pixels (divided by the scale in the chart).
using map_marks::label_offset;
using map_marks::line_width;
using map_marks::own_half_side;
using map_marks::planet_radius;
using map_marks::ship_number_size;
using map_marks::sighted_radius;
constexpr LabelStyle planet_label{.font_size = map_marks::planet_name_size, .dot_radius = planet_radius, .gap = 1.5};
// A view never spans fewer game units than this, so a lone ship gets a readable chart.
constexpr int min_span = 100;

// Each race's class and fill colour by race number, first those of a number that names
// no race; the colours are the one race table's (book/star_tracks.h).
struct RaceStyle {
    std::string css_class;
    std::string colour;
};

const std::array<RaceStyle, race_count + 1>& race_styles() {
    static const std::array<RaceStyle, race_count + 1> styles = [] {
        std::array<RaceStyle, race_count + 1> made;
        for (int r = 0; r <= race_count; ++r) {
            const Rgb c = race_rgb(static_cast<std::int16_t>(r));
            char colour[8];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", c.r, c.g, c.b);
            made[static_cast<std::size_t>(r)] = {r == 0 ? "race-none" : "race" + std::to_string(r), colour};
        }
        return made;
    }();
    return styles;
}

// The allies' ring colour as CSS.
const std::string& ally_colour_css() {
    static const std::string css = [] {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", ally_rgb.r, ally_rgb.g, ally_rgb.b);
        return std::string(colour);
    }();
    return css;
}

const RaceStyle& race_style(std::int16_t owner) {
    return race_styles()[static_cast<std::size_t>(names_race(owner) ? owner : 0)];
}


// The printed list's two lines for slot k, without the line feeds around them; for a
// contact, which the printed list leaves out, what is known of it.
std::string ship_wording(const Book& book, const PlanetTable& planets, int k) {
    const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
    if (is_contact(e)) {
        return "#" + std::to_string(k + 1) + "\tcontact, no identity\n\tMass:" + std::to_string(e.mass) + "  \t" +
               std::to_string(e.x) + "," + std::to_string(e.y);
    }
    std::string text = list_block_utf8(book, planets, k);
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// "Privateer, turn 3", either part left out when not known.
std::string map_subject(const Book& book, const ShipTracks* tracks) {
    const int race = names_race(static_cast<std::int16_t>(book.race)) ? book.race : 0;
    const int turn = tracks ? newest_turn(*tracks) : 0;
    std::string subject = race != 0 ? race_names[race - 1] : "";
    if (turn > 0) subject += (subject.empty() ? "" : ", ") + std::string("turn ") + std::to_string(turn);
    return subject;
}

// The game coordinates that occur, widened by what must be seen around them.
struct Extent {
    bool any = false;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0;

    void add(int x, int y, int reach) {
        if (!any) {
            min_x = max_x = x;
            min_y = max_y = y;
            any = true;
        }
        min_x = std::min(min_x, x - reach);
        max_x = std::max(max_x, x + reach);
        min_y = std::min(min_y, y - reach);
        max_y = std::max(max_y, y + reach);
    }
};

void widen(int& lo, int& hi) {
    if (hi - lo >= min_span) return;
    lo -= (min_span - (hi - lo)) / 2;
    hi = lo + min_span;
}

// Where the chart lies on the page. A chart point (x, -y) is drawn at pixel
// (margin + scale * (x - min_x), margin + scale * (max_y - y)): y grows upwards.
struct View {
    Extent shown;
    double scale = 1;  // pixels per game unit
    double chart_width = 0, chart_height = 0;
    double width = 0, height = 0;

    double shift_x() const { return margin - scale * shown.min_x; }
    double shift_y() const { return margin + scale * shown.max_y; }
    double legend_left() const { return 2 * margin + chart_width + name_room; }
    // A length of `pixels` on the page, in chart units.
    std::string px(double pixels) const { return num(pixels / scale); }
    // Game position to page pixel, and page pixel to chart unit.
    double page_x(double x) const { return shift_x() + scale * x; }
    double page_y(double y) const { return shift_y() - scale * y; }
    double chart_x(double pixel_x) const { return (pixel_x - shift_x()) / scale; }
    double chart_y(double pixel_y) const { return (pixel_y - shift_y()) / scale; }
};

// Fits the view to the planets and ships, with room for the jump circles of own ships
// and for the tracks and course lines; the far outliers are left out of the fitting and
// marked at the chart's edge.
View fit_view(const Book& book, const PlanetTable& planets, const ShipTracks* tracks) {
    View v;
    if (const auto fitted = fit_chart(chart_points(book, planets, tracks))) {
        v.shown.add(static_cast<int>(std::floor(fitted->min_x)), static_cast<int>(std::floor(fitted->min_y)), 0);
        v.shown.add(static_cast<int>(std::ceil(fitted->max_x)), static_cast<int>(std::ceil(fitted->max_y)), 0);
    }
    widen(v.shown.min_x, v.shown.max_x);
    widen(v.shown.min_y, v.shown.max_y);
    const int span_x = v.shown.max_x - v.shown.min_x;
    const int span_y = v.shown.max_y - v.shown.min_y;
    v.scale = chart_pixels / std::max(span_x, span_y);
    v.chart_width = v.scale * span_x;
    v.chart_height = v.scale * span_y;
    v.width = std::ceil(3 * margin + v.chart_width + name_room + legend_width);
    v.height = std::ceil(2 * margin + std::max(v.chart_height, legend_height));
    return v;
}

ChartBounds bounds_of(const View& v) {
    return {static_cast<double>(v.shown.min_x), static_cast<double>(v.shown.min_y), static_cast<double>(v.shown.max_x),
            static_cast<double>(v.shown.max_y)};
}

// A ship or planet the fitting left outside the chart: a small triangle at the chart's
// edge, pointing the way it lies, with what lies there as its tooltip.
void write_outside_mark(std::string& out, const View& v, double x, double y, const std::string& cls,
                        const std::string& title) {
    const ChartBounds shown = bounds_of(v);
    const ChartPoint at = edge_point(shown, x, y);
    const double dx = x - shown.centre_x(), dy = y - shown.centre_y();
    const double length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;  // the way out, y upward
    const double size = 7 / v.scale;
    // The tip on the edge, the base inside the chart.
    const double bx = at.x - ux * size, by = at.y - uy * size;
    const double px = -uy * size / 2, py = ux * size / 2;
    out += "<polygon class=\"outside-mark " + cls + "\" points=\"" + num(at.x) + "," + num(-at.y) + " " + num(bx + px) +
           "," + num(-(by + py)) + " " + num(bx - px) + "," + num(-(by - py)) + "\"><title>" + svg::escaped(title) +
           "</title></polygon>\n";
}

std::string position_text(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

void write_outside_marks(std::string& out, const Book& book, const PlanetTable& planets, const View& v) {
    const ChartBounds shown = bounds_of(v);
    out += "<g class=\"outside\">\n";
    for (int k = 0; k < planet_slots; ++k) {
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        if (!planets.is_planet(k) || shown.contains(p.x, p.y)) continue;
        write_outside_mark(out, v, p.x, p.y, "planet",
                           cp437_to_utf8(text_of(p.name)) + " " + position_text(p.x, p.y) + ", off the chart");
    }
    for (int k = 0; k < book_slots; ++k) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        if (!on_star_map(e) || shown.contains(e.x, e.y)) continue;
        write_outside_mark(out, v, e.x, e.y, race_class(e.owner),
                           "Ship " + std::to_string(k + 1) + " " + position_text(e.x, e.y) + ", off the chart");
    }
    out += "</g>\n";
}

void write_style(std::string& out, const View& v) {
    out += "<style type=\"text/css\">\n";
    out += ".background{fill:#0a0f24}\n";
    out += ".planet{fill:#8a94a8}\n";
    out += ".planet-name{fill:#7d88a0;font-size:" + v.px(planet_label.font_size) + "px}\n";
    out += ".ship-number{fill:#e6e6e6;font-weight:bold;font-size:" + v.px(ship_number_size) + "px}\n";
    out += ".chart .mark{stroke:#000;stroke-width:" + v.px(0.8) + "}\n";
    out += ".chart .own .mark{stroke:#fff;stroke-width:" + v.px(1.6) + "}\n";
    // An ally's ship keeps its race's fill inside a ring of the allies' own colour.
    out += ".chart .ally .mark{stroke:" + ally_colour_css() + ";stroke-width:" + v.px(2.2) + "}\n";
    out += ".chart .jump{fill:none;stroke:#fff;stroke-opacity:0.25;stroke-width:" + v.px(1) + "}\n";
    out += ".chart .track polyline{fill:none;stroke-linejoin:round;stroke-linecap:round;stroke-width:" +
           v.px(line_width) + "}\n";
    out += ".chart .course{fill:none;stroke-width:" + v.px(line_width) + ";stroke-dasharray:" + v.px(4) + " " +
           v.px(3) + "}\n";
    for (int step = 0; step < track_fade_steps; ++step) {
        out += ".fade" + std::to_string(step) + "{stroke-opacity:" + num(track_fade_opacity(step)) + "}\n";
    }
    out += ".chart .estimate-line{fill:none;stroke-width:" + v.px(line_width) + ";stroke-dasharray:" + v.px(1) + " " +
           v.px(2.5) + "}\n";
    out += ".chart .estimate-mark{fill:none;stroke-width:" + v.px(1.4) + "}\n";
    out += ".stale{opacity:" + num(map_marks::stale_opacity) + "}\n";
    out += ".outside-mark{stroke:#fff;stroke-width:" + v.px(0.6) + "}\n";
    out += ".legend text{fill:#d0d4dc;font-size:12px}\n";
    out += ".legend .map-title{font-weight:bold;font-size:14px}\n";
    out += ".legend .head{font-weight:bold;font-size:13px}\n";
    out += ".legend .mark{stroke:#000;stroke-width:0.8}\n";
    out += ".legend .own .mark{stroke:#fff;stroke-width:1.6}\n";
    out += ".legend .ally .mark{stroke:" + ally_colour_css() + ";stroke-width:2.2}\n";
    out += ".legend .jump{fill:none;stroke:#fff;stroke-opacity:0.25;stroke-width:1}\n";
    out += ".legend .sample{fill:#c0c0c0}\n";
    out += ".legend .track line,.legend .course{fill:none;stroke:#c0c0c0;stroke-width:1.5}\n";
    out += ".legend .course{stroke-dasharray:4 3}\n";
    out += ".legend .estimate line,.legend .estimate circle{fill:none;stroke:#c0c0c0;stroke-width:1.5}\n";
    out += ".legend .estimate-line{stroke-dasharray:1 2.5}\n";
    out += ".scale-bar{stroke:#d0d4dc;stroke-width:1.5}\n";
    out += race_colour_rules();
    out += "</style>\n";
}

void write_jump_circles(std::string& out, const Book& book) {
    out += "<g class=\"jump-radius\">\n";
    for (const ship_entry& e : book.entry) {
        if (!is_own(e, book.race)) continue;
        out += "<circle class=\"jump\" cx=\"" + std::to_string(e.x) + "\" cy=\"" + std::to_string(-e.y) + "\" r=\"" +
               std::to_string(jump_range) + "\"/>\n";
    }
    out += "</g>\n";
}

// Half the size of a ship's mark, its edge included.
double mark_half_size(const ship_entry& e, int race) { return is_own(e, race) ? own_half_side + 0.8 : sighted_radius + 0.4; }

// What each ship draws over the planet names: its mark and its number. On a picture
// drawn `zoom` times larger, marks and type keep their pixel sizes: here they shrink.
std::vector<Box> ship_boxes(const Book& book, const View& v, double zoom) {
    std::vector<Box> boxes;
    for (int k = 0; k < book_slots; ++k) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        if (!on_star_map(e)) continue;
        const double x = v.page_x(e.x), y = v.page_y(e.y), half = mark_half_size(e, book.race) / zoom;
        boxes.push_back({x - half, y - half, x + half, y + half});
        const double bold = 1.1;  // the number is bold: wider than the estimate's regular face
        const double size = ship_number_size / zoom;
        boxes.push_back(text_box(x + label_offset / zoom, y - label_offset / zoom,
                                 bold * text_width(std::to_string(k + 1), size), size));
    }
    return boxes;
}

// Every planet's name placed around its dot where no other name lies, clear of the ships
// where it can be; the page left of the legend is the room they may take.
std::vector<std::optional<PlacedLabel>> planet_labels(const Book& book, const PlanetTable& planets, const View& v,
                                                      double zoom = 1) {
    std::map<std::pair<int, int>, double> marks_on;  // position -> the widest ship mark there
    for (const ship_entry& e : book.entry) {
        if (!on_star_map(e)) continue;
        double& widest = marks_on[{e.x, e.y}];
        widest = std::max(widest, mark_half_size(e, book.race) / zoom);
    }
    const LabelStyle style{.font_size = planet_label.font_size / zoom,
                           .dot_radius = planet_label.dot_radius / zoom,
                           .gap = planet_label.gap / zoom};
    std::vector<LabelWish> wishes;
    for (int k = 0; k < planet_slots; ++k) {
        if (!planets.is_planet(k)) continue;
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        const std::string name = cp437_to_utf8(text_of(p.name));
        const auto mark = marks_on.find({p.x, p.y});
        wishes.push_back({v.page_x(p.x), v.page_y(p.y), text_width(name, style.font_size),
                          mark == marks_on.end() ? 0 : mark->second});
    }
    return place_labels(wishes, style, {0, 0, v.legend_left() - margin / 2, v.height}, ship_boxes(book, v, zoom));
}

std::string planet_label_text(const PlacedLabel& label, const View& v, const std::string& name) {
    const char* anchor = label.anchor == Anchor::middle ? " text-anchor=\"middle\""
                         : label.anchor == Anchor::end  ? " text-anchor=\"end\""
                                                        : "";
    return "<text class=\"planet-name\" x=\"" + num(v.chart_x(label.x)) + "\" y=\"" + num(v.chart_y(label.baseline)) +
           "\"" + anchor + ">" + name + "</text>";
}

// Each dot with its name and position as its tooltip; the label beside it where it has room.
void write_planets(std::string& out, const Book& book, const PlanetTable& planets, const View& v) {
    const auto labels = planet_labels(book, planets, v);
    std::size_t next = 0;
    out += "<g class=\"planets\">\n";
    for (int k = 0; k < planet_slots; ++k) {
        if (!planets.is_planet(k)) continue;
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        const std::string name = svg::file_text(text_of(p.name));
        out += "<circle class=\"planet\" cx=\"" + std::to_string(p.x) + "\" cy=\"" + std::to_string(-p.y) + "\" r=\"" +
               v.px(planet_radius) + "\"><title>" + name + " (" + std::to_string(p.x) + "," + std::to_string(p.y) +
               ")</title></circle>";
        if (const auto& label = labels[next++]) out += planet_label_text(*label, v, name);
        out += "\n";
    }
    out += "</g>\n";
}

void write_ship(std::string& out, const Book& book, const PlanetTable& planets, const View& v, int k) {
    const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
    const std::string number = std::to_string(k + 1);
    const char* kind = is_own(e, book.race) ? "own" : is_contact(e) ? "contact" : "sighted";
    const bool ally = !is_own(e, book.race) && book.relations.is_ally(e.owner);
    out += "<g class=\"ship " + std::string(kind) + (ally ? " ally" : "") + (position_current(e) ? "" : " stale") +
           "\" id=\"ship-" + number + "\" transform=\"translate(" + std::to_string(e.x) + " " + std::to_string(-e.y) +
           ")\">";
    out += "<title>" + svg::escaped(ship_wording(book, planets, k)) + "</title>";
    const std::string mark_class = "mark " + std::string(race_class(e.owner));
    if (is_contact(e)) {
        // No identity: a diamond in the no-race grey.
        const std::string r = v.px(sighted_radius + 1);
        out += "<path class=\"" + mark_class + "\" d=\"M0 -" + r + " L" + r + " 0 L0 " + r + " L-" + r + " 0 Z\"/>";
    } else if (is_own(e, book.race)) {
        const std::string corner = v.px(-own_half_side), side = v.px(2 * own_half_side);
        out += "<rect class=\"" + mark_class + "\" x=\"" + corner + "\" y=\"" + corner + "\" width=\"" + side +
               "\" height=\"" + side + "\"/>";
    } else {
        out += "<circle class=\"" + mark_class + "\" r=\"" + v.px(sighted_radius) + "\"/>";
    }
    out += "<text class=\"ship-number\" x=\"" + v.px(label_offset) + "\" y=\"" + v.px(-label_offset) + "\">" +
           number + "</text></g>\n";
}

// Stale ships first, own ships last: the freshest news is drawn on top.
void write_ships(std::string& out, const Book& book, const PlanetTable& planets, const View& v) {
    auto layer = [&book](const ship_entry& e) { return is_own(e, book.race) ? 2 : position_current(e) ? 1 : 0; };
    out += "<g class=\"ships\">\n";
    for (int pass = 0; pass < 3; ++pass) {
        for (int k = 0; k < book_slots; ++k) {
            const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
            if (on_star_map(e) && layer(e) == pass) write_ship(out, book, planets, v, k);
        }
    }
    out += "</g>\n";
}

// The longest 1, 2 or 5 times a power of ten (game units) that fits the scale bar.
int scale_bar_length(double scale) {
    int best = 1;
    for (int unit = 1; unit <= 10000; unit *= 10) {
        for (int f : {1, 2, 5}) {
            if (f * unit * scale <= scale_bar_pixels) best = f * unit;
        }
    }
    return best;
}

void write_legend_row(std::string& out, double y, const std::string& sample, const std::string& label) {
    out += "<g transform=\"translate(0 " + num(y) + ")\">" + sample + "<text x=\"20\" y=\"4\">" + label + "</text></g>\n";
}

void write_scale_bar(std::string& out, const View& v, double y) {
    const int length = scale_bar_length(v.scale);
    const std::string end = num(length * v.scale);
    out += "<g class=\"scale\" transform=\"translate(0 " + num(y) + ")\">";
    out += "<line class=\"scale-bar\" x1=\"0\" y1=\"0\" x2=\"" + end + "\" y2=\"0\"/>";
    out += "<line class=\"scale-bar\" x1=\"0\" y1=\"-5\" x2=\"0\" y2=\"0\"/>";
    out += "<line class=\"scale-bar\" x1=\"" + end + "\" y1=\"-5\" x2=\"" + end + "\" y2=\"0\"/>";
    out += "<text x=\"0\" y=\"16\">0</text>";
    out += "<text class=\"scale-length\" x=\"" + end + "\" y=\"16\" text-anchor=\"end\">" + std::to_string(length) +
           "</text></g>\n";
}

// A track sample: three pieces, older to newer from left to right.
std::string track_sample() {
    std::string sample = "<g class=\"track\">";
    for (int piece = 0; piece < 3; ++piece) {
        sample += "<line class=\"fade" + std::to_string(2 * (2 - piece)) + "\" x1=\"" + std::to_string(piece * 5) +
                  "\" y1=\"0\" x2=\"" + std::to_string(piece * 5 + 5) + "\" y2=\"0\"/>";
    }
    return sample + "</g>";
}

// The track row only when the map has tracks to draw.
void write_legend(std::string& out, const View& v, const std::string& subject, bool with_tracks, bool with_allies) {
    out += "<g class=\"legend\" transform=\"translate(" + num(v.legend_left()) + " " + num(margin) + ")\">\n";
    out += "<text class=\"map-title\" x=\"0\" y=\"12\">" + svg::escaped(subject.empty() ? "Star map" : subject) +
           "</text>\n";
    out += "<text class=\"head\" x=\"0\" y=\"40\">Races</text>\n";
    double y = 60;
    for (int r = 1; r <= race_count; ++r, y += 18) {
        write_legend_row(out, y, "<circle class=\"mark " + std::string(race_class(static_cast<std::int16_t>(r))) + "\" cx=\"6\" cy=\"0\" r=\"5\"/>",
                         svg::escaped(race_names[r - 1]));
    }
    y += 8;
    write_legend_row(out, y, "<g class=\"own\"><rect class=\"mark sample\" x=\"1\" y=\"-5\" width=\"10\" height=\"10\"/></g>",
                     "own ship");
    write_legend_row(out, y += 18, "<circle class=\"mark sample\" cx=\"6\" cy=\"0\" r=\"4\"/>", "sighted ship");
    if (with_allies) {
        write_legend_row(out, y += 18, "<g class=\"ally\"><circle class=\"mark sample\" cx=\"6\" cy=\"0\" r=\"4\"/></g>",
                         "an ally's ship");
    }
    write_legend_row(out, y += 18, "<path class=\"mark sample\" d=\"M6 -5 L11 0 L6 5 L1 0 Z\"/>",
                     "contact: a position, no identity");
    write_legend_row(out, y += 18,
                     "<g class=\"estimate\"><line class=\"estimate-line\" x1=\"0\" y1=\"0\" x2=\"9\" y2=\"0\"/>"
                     "<circle class=\"estimate-mark\" cx=\"13\" cy=\"0\" r=\"4\"/></g>",
                     "estimated position now");
    write_legend_row(out, y += 18, "<g class=\"stale\"><circle class=\"mark sample\" cx=\"6\" cy=\"0\" r=\"4\"/></g>",
                     "position not from this turn");
    write_legend_row(out, y += 18, "<circle class=\"jump\" cx=\"6\" cy=\"0\" r=\"6\"/>",
                     "jump radius " + std::to_string(jump_range));
    if (with_tracks) write_legend_row(out, y += 18, track_sample(), "track, fading with age");
    write_legend_row(out, y += 18, "<line class=\"course\" x1=\"0\" y1=\"0\" x2=\"15\" y2=\"0\"/>",
                     "course, estimated: one turn");
    write_legend_row(out, y += 14, "", "at its warp (warp\u00b2 light-years)");
    write_scale_bar(out, v, y + 36);
    out += "</g>\n";
}

}  // namespace

const char* race_colour(std::int16_t owner) { return race_style(owner).colour.c_str(); }

const char* race_class(std::int16_t owner) { return race_style(owner).css_class.c_str(); }

std::string race_colour_rules() {
    std::string out;
    for (const RaceStyle& style : race_styles()) {
        const std::string cls = style.css_class, colour = style.colour;
        out += "." + cls + "{fill:" + colour + "}\n";
        out += ".track." + cls + ",.course." + cls + ",.estimate." + cls + " line,.estimate." + cls + " circle{stroke:" +
               colour + "}\n";
    }
    return out;
}

std::string star_map_subject(const Book& book, const ShipTracks* tracks) { return map_subject(book, tracks); }

ChartFit star_map_fit(const Book& book, const PlanetTable& planets, const ShipTracks* tracks) {
    const View v = fit_view(book, planets, tracks);
    return {v.shown.min_x, v.shown.max_x, v.shown.min_y, v.shown.max_y, v.scale};
}

std::vector<std::optional<LabelOffset>> star_map_planet_labels(const Book& book, const PlanetTable& planets,
                                                               const ShipTracks* tracks, double zoom) {
    const View v = fit_view(book, planets, tracks);
    const auto placed = planet_labels(book, planets, v, zoom);
    std::vector<std::optional<LabelOffset>> offsets;
    offsets.reserve(placed.size());
    std::size_t next = 0;
    for (int k = 0; k < planet_slots; ++k) {
        if (!planets.is_planet(k)) continue;
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        const auto& label = placed[next++];
        if (!label) {
            offsets.emplace_back();
            continue;
        }
        offsets.push_back(LabelOffset{(label->x - v.page_x(p.x)) * zoom, (label->baseline - v.page_y(p.y)) * zoom,
                                      label->anchor});
    }
    return offsets;
}


std::string star_map_svg(const Book& book, const PlanetTable& planets, const ShipTracks* tracks) {
    const View v = fit_view(book, planets, tracks);
    const std::string width = num(v.width), height = num(v.height);
    const std::string subject = map_subject(book, tracks);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height + "\" font-family=\"sans-serif\">\n";
    out += "<title>Vexlor star map" + (subject.empty() ? "" : ": " + svg::escaped(subject)) + "</title>\n";
    write_style(out, v);
    out += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\"/>\n";
    out += "<g class=\"chart\" transform=\"translate(" + num(v.shift_x()) + " " + num(v.shift_y()) + ") scale(" +
           svg::precise(v.scale) + ")\">\n";
    write_jump_circles(out, book);
    if (tracks) write_tracks(out, book, *tracks);
    write_courses(out, book);
    write_estimates(out, book);
    write_planets(out, book, planets, v);
    write_ships(out, book, planets, v);
    write_outside_marks(out, book, planets, v);
    out += "</g>\n";
    bool with_allies = false;
    for (int r = 1; r <= race_count; ++r) with_allies |= r != book.race && book.relations.is_ally(static_cast<std::int16_t>(r));
    write_legend(out, v, subject, tracks != nullptr, with_allies);
    out += "</svg>\n";
    return out;
}

}  // namespace vexlor
