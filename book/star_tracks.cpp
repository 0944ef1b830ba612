/*
 * Gathers what the star charts need: tracks sorted by slot from the history, the fading of their
 * segments, the race colours and the points a chart has to cover. chart_points combines the
 * planets, the ships, the movement points and the estimated positions, and on_star_map decides
 * throughout which entries take part, so an entry that is not drawn does not widen the chart.
 */
#include "book/star_tracks.h"

#include <algorithm>

#include "book/book.h"
#include "book/course.h"
#include "book/estimate.h"
#include "book/jump_range.h"

namespace vexlor {
namespace {

// One opacity per fading step, strongest first; the length is tied to track_fade_steps.
constexpr double fade_opacity[track_fade_steps] = {0.9, 0.7, 0.52, 0.38, 0.28, 0.2, 0.14};

constexpr Rgb colours[race_count] = {
    {0x4e, 0xa8, 0xff}, {0x3e, 0xcf, 0x6e}, {0xff, 0xe1, 0x4d}, {0xff, 0x52, 0x52}, {0xff, 0x9e, 0x2c}, {0xb8, 0xc0, 0xcc},
    {0x4e, 0xf0, 0xf0}, {0xc2, 0x7c, 0xff}, {0xd2, 0xa6, 0x79}, {0xff, 0x6f, 0xcf}, {0xb8, 0xe6, 0x50},
};
constexpr Rgb no_race_colour{0x80, 0x80, 0x80};

}  // namespace

ShipTracks tracks_from_history(const History& history) {
    ShipTracks tracks;
    tracks.current_turn = history.last_turn();
    for (const Sighting& s : history.sightings) {
        // A read history holds slots 0..499 only; the check keeps that true of any other.
        if (s.slot < 0 || s.slot >= book_slots) continue;
        // Points are appended in the order of the history, so a track runs oldest first only if
        // the sightings do.
        tracks.by_slot[static_cast<std::size_t>(s.slot)].push_back({s.turn, s.x, s.y});
    }
    return tracks;
}

int newest_turn(const ShipTracks& tracks) {
    // The scan below serves tracks without a known turn; with no points either, the result is 0.
    if (tracks.current_turn > 0) return tracks.current_turn;
    int newest = 0;
    for (const auto& points : tracks.by_slot) {
        for (const TrackPoint& p : points) newest = std::max(newest, p.turn);
    }
    return newest;
}

bool on_star_map(const ship_entry& e) { return known_or_contact(e); }

int track_fade_step(long long age) {
    int step = 0;
    // `reach` doubles with each step. Age 5 passes 1, 2 and 4 and stops at 8, giving step 3; from
    // age 32 on the step stays at 6. The bound on `step` also ends the doubling, so a huge age
    // cannot overflow it.
    for (long long reach = 1; step < track_fade_steps - 1 && age >= reach; reach *= 2) ++step;
    return step;
}

// Clamping keeps a step outside 0 to 6 within the table.
double track_fade_opacity(int step) { return fade_opacity[std::clamp(step, 0, track_fade_steps - 1)]; }

void for_each_movement_point(const EntryTable& entries, const ShipTracks* tracks,
                             const std::function<void(double, double)>& visit) {
    for (int slot = 0; slot < book_slots; ++slot) {
        const ship_entry& e = entries[static_cast<std::size_t>(slot)];
        if (!on_star_map(e)) continue;
        if (const auto course = estimated_course(e)) visit(course->x2, course->y2);
        // Without tracks only the course ends are visited; a ship without an estimated course
        // still has its track visited.
        if (!tracks) continue;
        for (const TrackPoint& p : tracks->by_slot[static_cast<std::size_t>(slot)]) visit(p.x, p.y);
    }
}

std::vector<ChartPoint> chart_points(const Book& book, const PlanetTable& planets, const ShipTracks* tracks) {
    std::vector<ChartPoint> points;
    for (int k = 0; k < planet_slots; ++k) {
        const planetxy& p = planets.planet[static_cast<std::size_t>(k)];
        if (planets.is_planet(k)) points.push_back({static_cast<double>(p.x), static_cast<double>(p.y), 0});
    }
    for (const ship_entry& e : book.entry) {
        // The third value is the radius to keep visible around the point: the jump circle for own
        // ships, nothing for the others.
        if (on_star_map(e))
            points.push_back(
                {static_cast<double>(e.x), static_cast<double>(e.y), is_own(e, book.race) ? jump_range : 0.0});
    }
    for_each_movement_point(book.entry, tracks, [&points](double x, double y) { points.push_back({x, y, 0}); });
    // Estimated positions are added separately because a ship may now stand away from its recorded
    // place, and the chart has to show both.
    for (int slot = 0; slot < book_slots; ++slot) {
        const PositionNow now = position_now(book, slot);
        if (now.estimated && on_star_map(book.entry[static_cast<std::size_t>(slot)])) points.push_back({now.at.x, now.at.y, 0});
    }
    return points;
}

Rgb race_rgb(std::int16_t owner) { return names_race(owner) ? colours[owner - 1] : no_race_colour; }

}  // namespace vexlor
