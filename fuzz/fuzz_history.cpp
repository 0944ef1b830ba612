// The turn history file: any bytes are read without a fault; a history it accepts keeps
// the format's rules, writes back to an image that reads the same, and takes a turn.

#include <cstring>

#include "book/history.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;

namespace {

// `next` is the index in h.sightings where the coming turn must begin, so the turns have to cover
// the vector in order with no gap and no overlap. Turns of 3 and 2 sightings must have `first` 0
// and 3, and the vector must then hold exactly 5.
void check_rules(const History& h) {
    std::size_t next = 0;
    int last_turn = 0;
    for (const HistoryTurn& t : h.turns) {
        check(t.number > last_turn, "turn numbers do not rise");
        check(t.first == next && t.count <= static_cast<std::size_t>(book_slots), "a turn's sightings out of place");
        // Starting each turn at -1 lets slot 0 pass, and the strict comparison below also rules
        // out the same slot twice in one turn.
        int last_slot = -1;
        for (std::size_t k = t.first; k < t.first + t.count; ++k) {
            const Sighting& s = h.sightings[k];
            check(s.turn == t.number, "a sighting of another turn");
            check(s.slot > last_slot && s.slot < book_slots, "slots not rising inside 0..499");
            check(s.source != TurnSource::none, "a sighting without a source");
            last_slot = s.slot;
        }
        next = t.first + t.count;
        last_turn = t.number;
    }
    check(next == h.sightings.size(), "sightings outside every turn");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HistoryRead read = read_history(data, size);
    if (read.verdict != HistoryVerdict::ok) {
        // A refusal must come with an empty history, so a caller that goes on regardless finds no
        // half-read turns.
        check(read.history.turns.empty() && read.history.sightings.empty(), "a refused image left a history");
        return 0;
    }
    History& h = read.history;
    check_rules(h);
    const std::vector<std::uint8_t> image = encode_history(h);
    check(image.size() == size, "the written image has another size");
    const HistoryRead again = read_history(image.data(), image.size());
    // The second reading is compared by encoding it again, which covers whatever the format stores
    // without listing the fields here.
    check(again.verdict == HistoryVerdict::ok && encode_history(again.history) == image, "the image does not read back");

    for (int slot : {0, 499}) {
        for (const Sighting& s : track_of(h, slot)) check(s.slot == slot, "a track holds another ship");
    }
    // This is a lower bound only: a slot sighted in turns 3 and 8 must report 8 or more.
    const auto last = last_seen_turns(h);
    for (const Sighting& s : h.sightings) check(last[static_cast<std::size_t>(s.slot)] >= s.turn, "last seen too early");

    // The next turn from a book whose every slot was refreshed by the target file.
    EntryTable entries = fuzz::sample_book();
    TurnSources sources;
    sources.fill(TurnSource::target);
    // One above the last turn's digest, so the new turn does not repeat the digest of the turn
    // before it; an empty history starts with 1.
    const TurnDigest digest = h.turns.empty() ? 1 : h.turns.back().digest + 1;
    const int before = h.last_turn();
    const auto summary = record_turn(h, entries, sources, digest);
    check(summary && summary->turn == h.last_turn(), "the next turn was not recorded");
    // After turn 7 the new turn must be 8. A history already at last_turn_number has no higher
    // number to give, so there only the agreement checked above is required.
    check(before == last_turn_number || summary->turn == before + 1, "the next turn has another number");
    check(encode_history(h).size() <= largest_history, "the history outgrew what is read");
    // Every slot has a source, so the turn must hold one sighting for each slot of the book.
    check(h.turns.back().count == book_slots, "the turn lost a ship");
    check_rules(h);
    return 0;
}
