// The race's own ship file merged into a filled book.

#include <array>

#include "book/turn_import.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const EntryTable before = fuzz::sample_book();
    const EntryTable entries = fuzz::merged(before, data, size, merge_own_ships);

    // One pointer per slot into the input, null where no record names the slot. When several
    // records name the same ship, the merged entry is held against the last of them.
    const auto last = fuzz::last_records(data, size, 107);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ship_entry& e = entries[k];
        const ship_entry& old = before[k];
        check(fuzz::terminated(e.name), "name without terminator after the merge");
        const std::uint8_t* r = last[k];
        if (!r) {
            check(fuzz::same_entry(e, old), "a slot no record names was changed");
            continue;
        }
        check(e.id == static_cast<std::int16_t>(k + 1), "slot holds another ship's id");
        check(e.owner == get_i16(r + 2) && e.hull == get_i16(r + 19), "owner or hull not from the record");
        check(e.heading == -1, "own ship with a heading");
        // The name field has 20 bytes: 19 come from record bytes 45 to 63, and index 19 must stay
        // zero to end the text.
        check(std::memcmp(e.name, r + 45, 19) == 0 && e.name[19] == '\0', "name not the record's first 19 bytes");
        check(e.seen == 1 && e.current == 1, "merged ship not marked fresh");
        // These fields must keep the old book's values even in a slot the merge refreshed;
        // position and mass come from the position file instead.
        check(e.x == old.x && e.y == old.y && e.warp == old.warp && e.mass == old.mass &&
                  std::memcmp(e.notes, old.notes, sizeof e.notes) == 0,
              "position, warp, mass or notes touched");
    }
    return 0;
}
