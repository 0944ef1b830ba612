#pragma once
// The turn history as the star map draws it.

#include "book/history.h"
#include "reports/star_map.h"

namespace vexlor {

// Each slot's recorded positions, oldest first, and the history's last turn.
ShipTracks tracks_from_history(const History& history);

}  // namespace vexlor
