/*
 * Appends three SVG groups to the caller's string: past tracks, estimated present positions and
 * course lines. Each writer walks the book's slots in order, passes over entries that on_star_map
 * rejects, and gives the rest their race's class and an id made from the slot number plus one.
 * Tracks come from ShipTracks, the other two layers from the book alone. The writers share no
 * state, so the order of calls decides just which layer paints over another.
 */
#include "reports/star_map_movement.h"

#include <algorithm>

#include "book/book.h"
#include "book/ship_entry.h"
#include "book/course.h"
#include "book/estimate.h"
#include "reports/svg_text.h"

namespace vexlor {
namespace {

// track_of indexes by_slot without a bounds check, so it must cover each slot the loops visit.
static_assert(std::tuple_size_v<decltype(ShipTracks::by_slot)> == book_slots, "one track per book slot");

const std::vector<TrackPoint>& track_of(const ShipTracks& tracks, int slot) {
    return tracks.by_slot[static_cast<std::size_t>(slot)];
}

// A polyline point with y negated: (100, 250) gives "100,-250".
std::string chart_point(std::int16_t x, std::int16_t y) { return std::to_string(x) + "," + std::to_string(-y); }

// One ship's track: consecutive segments of one fading step share a polyline; a segment
// of no length (the ship stood still) draws nothing.
void write_track(std::string& out, const std::vector<TrackPoint>& points, int newest) {
    std::string lines;
    // -1 means no polyline is open, so a fading step must not be negative.
    int open_step = -1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TrackPoint& from = points[i - 1];
        const TrackPoint& to = points[i];
        if (from.x == to.x && from.y == to.y) continue;
        // A segment's age is that of its later point; the subtraction is widened so that distant
        // turn numbers cannot overflow an int.
        const int step = track_fade_step(static_cast<long long>(newest) - to.turn);
        if (step != open_step) {
            if (open_step >= 0) lines += "\"/>";
            // The new polyline starts at the previous point, so the track has no gap where the
            // fading step changes.
            lines += "<polyline class=\"fade" + std::to_string(step) + "\" points=\"" + chart_point(from.x, from.y);
            open_step = step;
        }
        lines += " " + chart_point(to.x, to.y);
    }
    // Closes the last polyline. If the ship never moved, `out` stays empty and write_tracks leaves
    // out the ship's group.
    if (open_step >= 0) out += lines + "\"/>";
}

}  // namespace

void write_tracks(std::string& out, const Book& book, const ShipTracks& tracks) {
    const int newest = newest_turn(tracks);
    out += "<g class=\"tracks\">\n";
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        const std::vector<TrackPoint>& points = track_of(tracks, slot);
        if (!on_star_map(e) || points.size() < 2) continue;
        std::string track;
        write_track(track, points, newest);
        if (track.empty()) continue;
        out += "<g class=\"track " + std::string(race_class(e.owner)) + "\" id=\"track-" + std::to_string(slot + 1) + "\">" + track +
               "</g>\n";
    }
    out += "</g>\n";
}

void write_estimates(std::string& out, const Book& book) {
    out += "<g class=\"estimates\">\n";
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        const PositionNow now = position_now(book, slot);
        if (!on_star_map(e) || !now.estimated) continue;
        const std::string number = std::to_string(slot + 1);
        // The line starts at the entry's recorded position and ends at the estimate, both with y
        // negated.
        out += "<g class=\"estimate " + std::string(race_class(e.owner)) + "\" id=\"estimate-" + number + "\"><title>#" + number +
               " estimated now " + position_text(now) + " (age " + std::to_string(now.age.value_or(0)) +
               ")</title><line class=\"estimate-line\" x1=\"" + std::to_string(e.x) + "\" y1=\"" + std::to_string(-e.y) +
               "\" x2=\"" + svg::num(now.at.x) + "\" y2=\"" + svg::num(-now.at.y) + "\"/><circle class=\"estimate-mark\" cx=\"" +
               svg::num(now.at.x) + "\" cy=\"" + svg::num(-now.at.y) + "\" r=\"" + svg::num(estimate_radius) + "\"/></g>\n";
    }
    out += "</g>\n";
}

void write_courses(std::string& out, const Book& book) {
    out += "<g class=\"courses\">\n";
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
        if (!on_star_map(e)) continue;
        // Empty when the entry has no course to draw.
        const auto course = estimated_course(e);
        if (!course) continue;
        out += "<line class=\"course " + std::string(race_class(e.owner)) + (position_current(e) ? "" : " stale") + "\" id=\"course-" +
               std::to_string(slot + 1) + "\" x1=\"" + svg::num(course->x1) + "\" y1=\"" + svg::num(-course->y1) +
               "\" x2=\"" + svg::num(course->x2) + "\" y2=\"" + svg::num(-course->y2) + "\"/>\n";
    }
    out += "</g>\n";
}

}  // namespace vexlor
