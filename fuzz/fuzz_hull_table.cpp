// The hull catalogue.

#include <array>

#include "book/book.h"
#include "book/hull_table.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The book is static and outlives one input, so names and figures from an earlier, longer file
    // are still in it when the next read begins. The checks on slots past the file's end therefore
    // also require the read to clear them.
    static Book book(no_files);
    {
        fuzz::InputFile file(data, size);
        read_hull_table(file.get(), book.hull_name, book.hull_spec);
    }

    // The division drops a partial last record: 125 bytes give 2 records, and the slot at index 2
    // must be empty although 5 bytes of it were there.
    const std::size_t records = size / 60;
    for (std::size_t i = 0; i < static_cast<std::size_t>(hull_slots); ++i) {
        const char* name = book.hull_name[i];
        for (std::size_t c = 30; c < sizeof book.hull_name[i]; ++c) check(name[c] == '\0', "hull name past 30 bytes");
        const auto hull = static_cast<std::int16_t>(i + 1);
        const hull_record* spec = book.hull_of(hull);
        check(spec == &book.hull_spec[i], "hull number not at its slot");
        if (i < records) {
            const std::uint8_t* r = data + i * 60;
            // Only the bytes before the name's terminator are compared, so a name may end earlier
            // than its 30 bytes in the record, but what is kept must match from the start.
            check(std::memcmp(name, r, std::strlen(name)) == 0, "hull name not the record's bytes");
            check(spec->fuel_capacity == get_i16(r + 40) && spec->hull_mass == get_i16(r + 46) &&
                      spec->cargo_bays == get_i16(r + 50) && spec->fighter_bays == get_i16(r + 52) &&
                      spec->torpedo_bays == get_i16(r + 54) && spec->beam_weapons == get_i16(r + 56),
                  "hull figures not from their offsets");
        } else {
            check(name[0] == '\0', "a slot past the file's end has a name");
            check(spec->fuel_capacity == 0 && spec->hull_mass == 0 && spec->cargo_bays == 0 &&
                      spec->fighter_bays == 0 && spec->torpedo_bays == 0 && spec->beam_weapons == 0,
                  "a slot past the file's end has figures");
        }
    }
    // Hull numbers count from 1, so 0 and 106 lie just outside the two ends of the table; the
    // others try negative numbers and the limits of 16 bits.
    for (const int hull : {-32768, -1, 0, 106, 32767}) {
        check(book.hull_of(static_cast<std::int16_t>(hull)) == nullptr, "a hull number with no slot found one");
    }
    return 0;
}
