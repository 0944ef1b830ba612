#include "reports/history_tracks.h"

namespace vexlor {

ShipTracks tracks_from_history(const History& history) {
    ShipTracks tracks;
    tracks.current_turn = history.last_turn();
    for (const Sighting& s : history.sightings) {
        // A read history holds slots 0..499 only; the check keeps that true of any other.
        if (s.slot < 0 || s.slot >= book_slots) continue;
        tracks.by_slot[static_cast<std::size_t>(s.slot)].push_back({s.turn, s.x, s.y});
    }
    return tracks;
}

}  // namespace vexlor
