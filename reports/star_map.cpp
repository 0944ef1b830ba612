#include "reports/star_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "book/book.h"
#include "book/planets.h"
#include "book/records.h"
#include "reports/ship_list.h"
#include "screen/cp437.h"

namespace vexlor {
namespace {

// Page geometry, in pixels.
constexpr double chart_pixels = 1000;  // the longer side of the fitted chart
constexpr double margin = 24;
constexpr double name_room = 80;  // right of the chart, for the names of the easternmost planets
constexpr double legend_width = 190;
constexpr double legend_height = 390;
constexpr double scale_bar_pixels = 150;  // at most
// Marks and type inside the chart, in pixels (divided by the scale in the chart).
constexpr double planet_radius = 1.6;
constexpr double sighted_radius = 4;
constexpr double own_half_side = 5;
constexpr double label_offset = 6;
// A view never spans fewer game units than this, so a lone ship gets a readable chart.
constexpr int min_span = 100;

constexpr const char* colours[race_count] = {
    "#4ea8ff", "#3ecf6e", "#ffe14d", "#ff5252", "#ff9e2c", "#b8c0cc",
    "#4ef0f0", "#c27cff", "#d2a679", "#ff6fcf", "#b8e650",
};
constexpr const char* no_race_colour = "#808080";

// A number for an attribute or a style: at most five decimals, no trailing zeros.
std::string num(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// The chart's scale, with the digits that keep far positions exact to the pixel.
std::string precise(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// UTF-8 text made safe for element content and attribute values.
std::string xml_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// A text from one of the files (code page 437), ready for the document.
std::string file_text(std::string_view cp437) { return xml_escaped(cp437_to_utf8(cp437)); }

std::string race_class(std::int16_t owner) {
    return owner >= 1 && owner <= race_count ? "race" + std::to_string(owner) : "race-none";
}

// The printed list's two lines for slot k, without the line feeds around them.
std::string ship_wording(const Book& book, const PlanetTable& planets, int k) {
    std::string text = list_block_utf8(book, planets, k);
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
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
    // A length of `pixels` on the page, in chart units.
    std::string px(double pixels) const { return num(pixels / scale); }
};

// Fits the view to the planets and ships, with room for the jump circles of own ships.
View fit_view(const Book& book, const PlanetTable& planets) {
    View v;
    for (int k = 0; k < planet_slots; ++k) {
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        if (planets.is_planet(k)) v.shown.add(p.x, p.y, 0);
    }
    for (const ship_entry& e : book.entry) {
        if (listed(e)) v.shown.add(e.x, e.y, is_own(e) ? star_map_jump_radius : 0);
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

void write_style(std::string& out, const View& v) {
    out += "<style type=\"text/css\">\n";
    out += ".background{fill:#0a0f24}\n";
    out += ".planet{fill:#8a94a8}\n";
    out += ".planet-name{fill:#6f7a90;font-size:" + v.px(7) + "px}\n";
    out += ".ship-number{fill:#e6e6e6;font-weight:bold;font-size:" + v.px(9) + "px}\n";
    out += ".chart .mark{stroke:#000;stroke-width:" + v.px(0.8) + "}\n";
    out += ".chart .own .mark{stroke:#fff;stroke-width:" + v.px(1.6) + "}\n";
    out += ".chart .jump{fill:none;stroke:#fff;stroke-opacity:0.25;stroke-width:" + v.px(1) + "}\n";
    out += ".stale{opacity:0.35}\n";
    out += ".legend text{fill:#d0d4dc;font-size:12px}\n";
    out += ".legend .head{font-weight:bold;font-size:13px}\n";
    out += ".legend .mark{stroke:#000;stroke-width:0.8}\n";
    out += ".legend .own .mark{stroke:#fff;stroke-width:1.6}\n";
    out += ".legend .jump{fill:none;stroke:#fff;stroke-opacity:0.25;stroke-width:1}\n";
    out += ".legend .sample{fill:#c0c0c0}\n";
    out += ".scale-bar{stroke:#d0d4dc;stroke-width:1.5}\n";
    for (int r = 1; r <= race_count; ++r) {
        out += ".race" + std::to_string(r) + "{fill:" + colours[r - 1] + "}\n";
    }
    out += ".race-none{fill:" + std::string(no_race_colour) + "}\n";
    out += "</style>\n";
}

void write_jump_circles(std::string& out, const Book& book) {
    out += "<g class=\"jump-radius\">\n";
    for (const ship_entry& e : book.entry) {
        if (!is_own(e)) continue;
        out += "<circle class=\"jump\" cx=\"" + std::to_string(e.x) + "\" cy=\"" + std::to_string(-e.y) + "\" r=\"" +
               std::to_string(star_map_jump_radius) + "\"/>\n";
    }
    out += "</g>\n";
}

void write_planets(std::string& out, const PlanetTable& planets, const View& v) {
    out += "<g class=\"planets\">\n";
    for (int k = 0; k < planet_slots; ++k) {
        if (!planets.is_planet(k)) continue;
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        out += "<circle class=\"planet\" cx=\"" + std::to_string(p.x) + "\" cy=\"" + std::to_string(-p.y) +
               "\" r=\"" + v.px(planet_radius) + "\"/>";
        out += "<text class=\"planet-name\" x=\"" + num(p.x + 3 / v.scale) + "\" y=\"" + num(-p.y + 10 / v.scale) +
               "\">" + file_text(text_of(p.name)) + "</text>\n";
    }
    out += "</g>\n";
}

void write_ship(std::string& out, const Book& book, const PlanetTable& planets, const View& v, int k) {
    const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
    const std::string number = std::to_string(k + 1);
    out += "<g class=\"ship " + std::string(is_own(e) ? "own" : "sighted") + (position_current(e) ? "" : " stale") +
           "\" id=\"ship-" + number + "\" transform=\"translate(" + std::to_string(e.x) + " " + std::to_string(-e.y) +
           ")\">";
    out += "<title>" + xml_escaped(ship_wording(book, planets, k)) + "</title>";
    const std::string mark_class = "mark " + race_class(e.owner);
    if (is_own(e)) {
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
    auto layer = [](const ship_entry& e) { return is_own(e) ? 2 : position_current(e) ? 1 : 0; };
    out += "<g class=\"ships\">\n";
    for (int pass = 0; pass < 3; ++pass) {
        for (int k = 0; k < book_slots; ++k) {
            const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
            if (listed(e) && layer(e) == pass) write_ship(out, book, planets, v, k);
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

void write_legend(std::string& out, const View& v) {
    out += "<g class=\"legend\" transform=\"translate(" + num(2 * margin + v.chart_width + name_room) + " " + num(margin) + ")\">\n";
    out += "<text class=\"head\" x=\"0\" y=\"12\">Races</text>\n";
    double y = 32;
    for (int r = 1; r <= race_count; ++r, y += 18) {
        write_legend_row(out, y, "<circle class=\"mark race" + std::to_string(r) + "\" cx=\"6\" cy=\"0\" r=\"5\"/>",
                         xml_escaped(race_names[r - 1]));
    }
    y += 8;
    write_legend_row(out, y, "<g class=\"own\"><rect class=\"mark sample\" x=\"1\" y=\"-5\" width=\"10\" height=\"10\"/></g>",
                     "own ship");
    write_legend_row(out, y += 18, "<circle class=\"mark sample\" cx=\"6\" cy=\"0\" r=\"4\"/>", "sighted ship");
    write_legend_row(out, y += 18, "<g class=\"stale\"><circle class=\"mark sample\" cx=\"6\" cy=\"0\" r=\"4\"/></g>",
                     "position not from this turn");
    write_legend_row(out, y += 18, "<circle class=\"jump\" cx=\"6\" cy=\"0\" r=\"6\"/>",
                     "jump radius " + std::to_string(star_map_jump_radius));
    write_scale_bar(out, v, y + 36);
    out += "</g>\n";
}

}  // namespace

const char* race_colour(std::int16_t owner) {
    return owner >= 1 && owner <= race_count ? colours[owner - 1] : no_race_colour;
}

std::string star_map_svg(const Book& book, const PlanetTable& planets, const ShipTracks* tracks) {
    (void)tracks;  // drawn once the tracks layer exists
    const View v = fit_view(book, planets);
    const std::string width = num(v.width), height = num(v.height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width + "\" height=\"" + height +
           "\" viewBox=\"0 0 " + width + " " + height + "\" font-family=\"sans-serif\">\n";
    out += "<title>Vexlor star map</title>\n";
    write_style(out, v);
    out += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" + height + "\"/>\n";
    out += "<g class=\"chart\" transform=\"translate(" + num(v.shift_x()) + " " + num(v.shift_y()) + ") scale(" +
           precise(v.scale) + ")\">\n";
    write_jump_circles(out, book);
    write_planets(out, planets, v);
    write_ships(out, book, planets, v);
    out += "</g>\n";
    write_legend(out, v);
    out += "</svg>\n";
    return out;
}

}  // namespace vexlor
