/*
 * Builds the star map as a single HTML page that carries its own style, script and data.
 * html_map_page turns the history into tracks, makes the style, and then writes the head, the
 * fixed markup, the data as one JSON object and the script, in that order. map_data assembles that
 * object from small functions that each return finished JSON text, with one object for each ship
 * on the map and one array for each planet. The tracks travel as a pointer that is null when the
 * history has no turns. The style must be complete before the security policy is made, because the
 * policy holds its digest.
 */
#include "reports/html_map.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "book/book.h"
#include "book/jump_range.h"
#include "book/known_ships.h"
#include "book/planets.h"
#include "book/relations.h"
#include "book/records.h"
#include "book/course.h"
#include "book/star_tracks.h"
#include "reports/json_text.h"
#include "reports/sha256.h"
#include "reports/ship_list.h"
#include "reports/star_map_layout.h"
#include "reports/star_map_movement.h"
#include "reports/svg_text.h"

namespace vexlor {
namespace {

// The zooms the planet names are placed for; the page shows the placing of the largest
// zoom it has reached.
constexpr std::array<double, 6> label_zooms = {1, 2, 4, 8, 16, 32};

using json::quoted;

// Also used for the lengths and opacities in page_style, so the data and the style write numbers
// alike.
std::string num(double value) { return json::number(value); }

// Appends one member to an object still being built. `out` must already begin with its "{", which
// is how the first member is told from later ones: "{" becomes {"n":5 and then {"n":5,"x":10. The
// key is written as it stands and `value` must be finished JSON, so a text has to be quoted by the
// caller.
void add_field(std::string& out, const char* key, const std::string& value) {
    if (out.back() != '{') out += ',';
    out += '"';
    out += key;
    out += "\":";
    out += value;
}

std::string flag(bool value) { return value ? "true" : "false"; }

// The printed list's two lines for slot k, the ship's tooltip.
std::string tooltip(const Book& book, const PlanetTable& planets, int k) {
    // The line breaks at both ends are trimmed before quoting, while they are still single
    // characters; the one between the two lines stays.
    std::string text = list_block_utf8(book, planets, k);
    while (!text.empty() && text.front() == '\n') text.erase(0, 1);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return quoted(text);
}

std::string hull_figures(const Book& book, std::int16_t hull) {
    const hull_record* h = book.hull_of(hull);
    // A hull number without a catalogue record gives null in place of the array. Otherwise the six
    // figures are told apart by position alone, so their order is part of the format.
    if (!h) return "null";
    return "[" + std::to_string(h->fuel_capacity) + "," + std::to_string(h->hull_mass) + "," +
           std::to_string(h->cargo_bays) + "," + std::to_string(h->fighter_bays) + "," +
           std::to_string(h->torpedo_bays) + "," + std::to_string(h->beam_weapons) + "]";
}

std::string number_list(const std::vector<int>& numbers) {
    std::string out = "[";
    // A size above 1 means that something already follows the "[", so a comma is due. An empty
    // list gives "[]".
    for (int n : numbers) out += (out.size() > 1 ? "," : "") + std::to_string(n);
    return out + "]";
}

// The recorded positions as one flat list: turn, x, y, turn, x, y, ...
std::string track_list(const std::vector<TrackPoint>& points) {
    // Each point adds three numbers, so points (10, 20) in turn 1 and (12, 24) in turn 2 give
    // [1,10,20,2,12,24]. No points give "[]".
    std::string out = "[";
    for (const TrackPoint& p : points) {
        if (out.size() > 1) out += ',';
        out += std::to_string(p.turn) + "," + std::to_string(p.x) + "," + std::to_string(p.y);
    }
    return out + "]";
}

// The own ship nearest to each foreign ship within one jump of one, as the list's
// threat view finds it.
std::array<std::optional<KnownShip>, book_slots> threats_of(const Book& book) {
    std::array<std::optional<KnownShip>, book_slots> threats;
    const ShipFilter filter{.threats_only = true};
    // The sort is of no account, as each row is filed under its own ship number. Slots without a
    // row keep an empty optional, which ship_object takes as no threat.
    for (const KnownShip& row : list_known_ships(book, filter, ship_sorts().front()).rows) {
        threats[static_cast<std::size_t>(row.ship - 1)] = row;
    }
    return threats;
}

// Holds references and a pointer only, so what it refers to must outlive it. `tracks` is null when
// there is no history to draw.
struct ShipContext {
    const Book& book;
    const PlanetTable& planets;
    const ShipTracks* tracks;
    const std::array<std::optional<KnownShip>, book_slots>& threats;
};

// Everything the book knows of slot k, a foreign ship's race's relation to the player
// among it, and "contact" for a contact. Estimated positions are left to a later field:
// the page draws a field it finds and does without one it misses.
std::string ship_object(const ShipContext& c, int k) {
    const ship_entry& e = c.book.entry[static_cast<std::size_t>(k)];
    std::string out = "{";
    // The page gets the ship number, which is the slot plus one; slot 0 is ship 1.
    add_field(out, "n", std::to_string(k + 1));
    add_field(out, "x", std::to_string(e.x));
    add_field(out, "y", std::to_string(e.y));
    add_field(out, "own", flag(is_own(e, c.book.race)));
    add_field(out, "current", flag(position_current(e)));
    add_field(out, "seen", flag(seen_this_turn(e)));
    add_field(out, "shows", flag(shows_fields(e)));
    add_field(out, "race", std::to_string(e.owner));
    add_field(out, "raceName", quoted(race_label(e.owner)));
    add_field(out, "name", json::file_text(text_of(e.name)));
    add_field(out, "note", json::file_text(text_of(e.notes)));
    add_field(out, "hull", json::file_text(c.book.hull_label(e.hull)));
    add_field(out, "figures", hull_figures(c.book, e.hull));
    add_field(out, "mass", std::to_string(e.mass));
    add_field(out, "warp", std::to_string(e.warp));
    // An unknown heading is written as null, so the key is there for every ship and no number has
    // to stand for "unknown".
    add_field(out, "heading", heading_known(e) ? std::to_string(e.heading) : "null");
    char location[20];
    // The planet is worked out from the ship's coordinates and the planet table each time; the
    // book entry itself does not store it.
    checklocation(location, c.planets, e.x, e.y);
    add_field(out, "planet", json::file_text(text_of(location)));
    add_field(out, "near", number_list(planets_in_range(c.planets, e.x, e.y)));
    // Written only when a course can be estimated, and then only as its end point.
    if (const auto course = estimated_course(e)) {
        add_field(out, "course", "[" + num(course->x2) + "," + num(course->y2) + "]");
    }
    // Own ships get no relation, and neither does a foreign entry whose fields are not shown.
    if (!is_own(e, c.book.race) && shows_fields(e)) {
        add_field(out, "relation", quoted(relation_word(c.book.relations.of(e.owner))));
    }
    // Present only when true: a missing key means that the ship is no contact.
    if (is_contact(e)) add_field(out, "contact", "true");
    // The pair is the number of the nearest own ship and the distance to it.
    if (const auto& threat = c.threats[static_cast<std::size_t>(k)]) {
        add_field(out, "threat", "[" + std::to_string(threat->nearest_own) + "," + num(threat->distance) + "]");
    }
    add_field(out, "tip", tooltip(c.book, c.planets, k));
    // Without a history the key is missing; with one, a ship that was never recorded gets an empty
    // list.
    if (c.tracks) add_field(out, "track", track_list(c.tracks->by_slot[static_cast<std::size_t>(k)]));
    return out + "}";
}

// A planet: its number, position, name and, per label zoom, where its name goes
// ([dx, dy, anchor], anchor 0 start, 1 middle, 2 end) or 0.
std::string planets_list(const Book& book, const PlanetTable& planets, const ShipTracks* tracks) {
    std::vector<std::vector<std::optional<LabelOffset>>> placings;
    // All placings are worked out before the first planet is written, because the output goes
    // planet by planet while the placing is done for a whole map at one zoom.
    for (double zoom : label_zooms) placings.push_back(star_map_planet_labels(book, planets, tracks, zoom));
    std::string out = "[";
    // Index into the placings, which hold entries for real planets only. It moves on once per
    // planet written, not per slot: if slots 0 and 2 are planets and slot 1 is not, slot 2 uses
    // entry 1. Advancing it for a skipped slot would give every later planet another one's label.
    std::size_t next = 0;
    for (int k = 0; k < planet_slots; ++k) {
        if (!planets.is_planet(k)) continue;
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        if (out.size() > 1) out += ",\n";
        out += "[" + std::to_string(k + 1) + "," + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
               json::file_text(text_of(p.name)) + ",[";
        for (std::size_t z = 0; z < placings.size(); ++z) {
            if (z > 0) out += ',';
            const auto& label = placings[z][next];
            // A name with no room at this zoom is written as 0, so that the list keeps one item
            // per zoom and the positions still match labelZooms.
            if (!label) {
                out += '0';
                continue;
            }
            // The anchor goes out as its enumerator's number, so the order of that enumeration is
            // part of the page's data format.
            out += "[" + num(label->dx) + "," + num(label->dy) + "," + std::to_string(static_cast<int>(label->anchor)) +
                   "]";
        }
        out += "]]";
        ++next;
    }
    return out + "]";
}

std::string turns_list(const History& history) {
    std::vector<int> numbers;
    for (const HistoryTurn& t : history.turns) numbers.push_back(t.number);
    return number_list(numbers);
}

std::string races_list() {
    std::string out = "[";
    // Race numbers start at 1 and the name table at 0, so the first item of the list is race 1.
    for (int r = 1; r <= race_count; ++r) {
        if (r > 1) out += ',';
        out += quoted(race_names[r - 1]);
    }
    return out + "]";
}

std::string fades_list() {
    std::string out = "[";
    // The same opacities, step by step, as the .fade rules in page_style.
    for (int step = 0; step < track_fade_steps; ++step) out += (step ? "," : "") + num(track_fade_opacity(step));
    return out + "]";
}

std::string map_data(const Book& book, const PlanetTable& planets, const History& history, const ShipTracks* tracks,
                     const std::string& subject) {
    // The fit and the planet labels are worked out from the same book, planets and tracks, so the
    // two describe the same chart.
    const ChartFit fit = star_map_fit(book, planets, tracks);
    std::string out = "{";
    add_field(out, "title", quoted(subject));
    add_field(out, "turns", turns_list(history));
    add_field(out, "fit",
              "{\"minX\":" + std::to_string(fit.min_x) + ",\"maxX\":" + std::to_string(fit.max_x) +
                  ",\"minY\":" + std::to_string(fit.min_y) + ",\"maxY\":" + std::to_string(fit.max_y) +
                  ",\"scale\":" + svg::precise(fit.scale) + "}");
    add_field(out, "jump", std::to_string(jump_range));
    // The sizes are read from map_marks rather than repeated here, so a change there carries over
    // to the page's data.
    add_field(out, "marks",
              "{\"planet\":" + num(map_marks::planet_radius) + ",\"sighted\":" + num(map_marks::sighted_radius) +
                  ",\"ownHalf\":" + num(map_marks::own_half_side) + ",\"numberOffset\":" +
                  num(map_marks::label_offset) + "}");
    // Has to match label_zooms in number and order, as each planet's placings are listed by
    // position. A zoom added there must be added here as well.
    add_field(out, "labelZooms", "[1,2,4,8,16,32]");
    add_field(out, "fades", fades_list());
    add_field(out, "races", races_list());
    add_field(out, "planets", planets_list(book, planets, tracks));
    // Found once for the whole book, not once per ship. It needs a name of its own because
    // `context` keeps only a reference to it.
    const auto threats = threats_of(book);
    const ShipContext context{book, planets, tracks, threats};
    std::string ships = "[";
    for (int k = 0; k < book_slots; ++k) {
        // Slots that are not on the map are left out, so a ship's place in this array is not its
        // slot; "n" tells which ship it is.
        if (!on_star_map(book.entry[static_cast<std::size_t>(k)])) continue;
        if (ships.size() > 1) ships += ",\n";
        ships += ship_object(context, k);
    }
    add_field(out, "ships", ships + "]");
    return out + "}";
}

// The style: the page's own rules, then the type sizes, the stale ships' fading, the race
// colours and the track fading that the star map picture uses.
std::string page_style() {
    // The page's own rules come first, so where a rule below is equally specific, the later one
    // wins.
    std::string style = html_map_style;
    style += ".planet-name{fill:#7d88a0;font-size:" + num(map_marks::planet_name_size) + "px}\n";
    style += ".ship-number{fill:#e6e6e6;font-weight:bold;font-size:" + num(map_marks::ship_number_size) + "px}\n";
    style += ".stale{opacity:" + num(map_marks::stale_opacity) + "}\n";
    style += race_colour_rules();
    // Writes one class per step, .fade0, .fade1 and so on, numbered like the items of fades_list.
    for (int step = 0; step < track_fade_steps; ++step) {
        style += ".fade" + std::to_string(step) + "{stroke-opacity:" + num(track_fade_opacity(step)) + "}\n";
    }
    return style;
}

// Nothing may load but the page's own script and style, given by their digests.
std::string security_policy(const std::string& style) {
    // A digest covers the exact text between the tags, so one added blank or line break would make
    // the browser refuse the element. It does not cover style attributes or inline event handlers,
    // which the markup therefore has to do without. The JSON block needs no digest, since a
    // browser does not run a script element of that type.
    return "default-src 'none'; script-src " + csp_hash_source(html_map_script) + "; style-src " +
           csp_hash_source(style) + "; img-src 'none'; base-uri 'none'; form-action 'none'";
}

// Fixed markup with nothing from the book in it. SVG paints in document order, so the order of the
// groups in "chart" puts the ships on top, over the planets, courses, tracks and jump circles.
constexpr const char* page_body = R"(<div id="app">
<svg id="map" xmlns="http://www.w3.org/2000/svg" tabindex="0" aria-label="Star map">
<rect class="background" x="0" y="0" width="100%" height="100%"/>
<g id="chart"><g id="jumps"></g><g id="tracks"></g><g id="courses"></g><g id="planets"></g><g id="ships"></g></g>
</svg>
<aside id="side">
<h1 id="map-title">Star map</h1>
<div class="row" id="turn-row"><label for="turn">Turn <output id="turn-label"></output></label>
<input type="range" id="turn" min="0" max="0" value="0" step="1"></div>
<div class="row"><button type="button" id="fit">Fit</button>
<button type="button" id="zoom-in">+</button><button type="button" id="zoom-out">&#8722;</button></div>
<h2>Filters</h2>
<div class="row"><select id="race-filter"><option value="0">every race</option></select>
<select id="side-filter"><option value="all">own and foreign</option><option value="own">own ships</option>
<option value="foreign">foreign ships</option></select></div>
<div class="row"><label><input type="checkbox" id="seen-filter"> seen this turn</label>
<label><input type="checkbox" id="threat-filter"> within one jump of an own ship</label></div>
<div class="row hidden" id="contact-row"><label><input type="checkbox" id="contact-filter"> contacts</label></div>
<div class="row hidden" id="relation-row"><select id="relation-filter"><option value="">every relation</option></select></div>
<h2>Search</h2>
<div class="row"><input type="search" id="search" maxlength="40" placeholder="name, note, race, hull or number"
autocomplete="off"></div>
<div class="row" id="search-result"></div>
<ol id="matches"></ol>
<div id="panel" class="hidden"></div>
<p class="row" id="status"></p>
<p class="keys">Wheel or + and &#8722;: zoom. Drag or the arrow keys: pan. [ and ]: turn. Escape: close the panel.</p>
</aside>
</div>
<noscript><p>The map needs JavaScript.</p></noscript>
)";

}  // namespace

std::string html_map_page(const Book& book, const PlanetTable& planets, const History& history) {
    std::optional<ShipTracks> tracks;
    if (!history.turns.empty()) tracks = tracks_from_history(history);
    // Points into the local optional, so it is valid only until this function returns. Null tells
    // the functions below that there are no tracks.
    const ShipTracks* drawn = tracks ? &*tracks : nullptr;
    // Goes to two places with different escaping: into the title as markup text and into the data
    // as a JSON string.
    const std::string subject = star_map_subject(book, drawn);
    // Made once, so that the text that is hashed and the text that is written are the same string.
    const std::string style = page_style();
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Stands ahead of the style and the script because a policy in a meta element does not apply
    // to what comes before it.
    out += "<meta http-equiv=\"Content-Security-Policy\" content=\"" + security_policy(style) + "\">\n";
    out += "<meta name=\"referrer\" content=\"no-referrer\">\n";
    out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    out += "<title>Vexlor star map" + (subject.empty() ? "" : ": " + svg::escaped(subject)) + "</title>\n";
    // Nothing may be put between the style tags and the text, or the digest would no longer fit.
    out += "<style>" + style + "</style>\n</head>\n<body>\n";
    out += page_body;
    out += "<script type=\"application/json\" id=\"map-data\">" + map_data(book, planets, history, drawn, subject) +
           "</script>\n";
    // The script comes last because an inline script runs as soon as the parser reaches it; by
    // then the markup and the data above are in the document. Like the style, it is written with
    // nothing added between the tags.
    out += "<script>";
    out += html_map_script;
    out += "</script>\n</body>\n</html>\n";
    return out;
}

}  // namespace vexlor
