#pragma once
// The demo game played through its three turns, as the star map sees it: the book after
// the last turn, the star map's planets, and the tracks a history of those turns holds
// (each slot's position in every turn a file refreshed it).

#include <memory>

#include "book/book.h"
#include "book/planets.h"
#include "reports/star_map.h"

namespace vexlor::testing {

struct DemoAfterThreeTurns {
    std::unique_ptr<Book> book;
    PlanetTable planets;
    ShipTracks tracks;
};

// Merges turns 1 to 3 of the demo game, one Book per turn as one start of the program
// each, in a scratch directory that is gone when this returns.
DemoAfterThreeTurns demo_after_three_turns();

}  // namespace vexlor::testing
