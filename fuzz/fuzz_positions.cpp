// The position file merged into a filled book.

#include "book/turn_import.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const EntryTable before = fuzz::sample_book();
    const EntryTable entries = fuzz::merged(before, data, size, merge_positions);

    for (std::size_t k = 0; k < entries.size(); ++k) {
        const ship_entry& e = entries[k];
        ship_entry expected = before[k];
        // A record belongs to a slot by its place in the file, 8 bytes each. With 20 bytes of
        // input, slots 0 and 1 have records and the last 4 bytes count for nothing.
        if ((k + 1) * 8 <= size) {
            const std::uint8_t* r = data + k * 8;
            // A mass of zero marks a record without a ship: the slot must then stay wholly as it
            // was, `current` included.
            if (get_i16(r + 6) != 0) {
                expected.x = get_i16(r + 0);
                expected.y = get_i16(r + 2);
                expected.mass = get_i16(r + 6);
                expected.current = 1;
            }
        }
        check(fuzz::same_entry(e, expected), "slot not as its position record says");
    }
    return 0;
}
