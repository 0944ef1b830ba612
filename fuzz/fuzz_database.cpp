// The database file as the Book loads it: any bytes, any length.

#include <array>

#include "book/database_file.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static EntryTable entries;
    entries = EntryTable{};
    {
        fuzz::InputFile file(data, size);
        load_database(entries, file.get());
    }

    // Written back, the book must be the file's bytes as they stand: the first 50,000,
    // then zeros.
    static std::array<std::uint8_t, database_bytes> image;
    for (std::size_t k = 0; k < entries.size(); ++k) encode_entry(entries[k], &image[k * ship_entry_bytes]);
    static const std::array<std::uint8_t, database_bytes> zeros{};
    const std::size_t kept = size < database_bytes ? size : database_bytes;
    check(std::memcmp(image.data(), data, kept) == 0, "loaded entries differ from the file's bytes");
    check(std::memcmp(image.data() + kept, zeros.data(), database_bytes - kept) == 0, "bytes past the file not zero");

    // A damaged file may leave names and notes without terminator: reading them as text
    // must stop at the field's end.
    for (const ship_entry& e : entries) {
        check(text_of(e.name).size() <= sizeof e.name, "name read past its field");
        check(text_of(e.notes).size() <= sizeof e.notes, "notes read past their field");
    }
    return 0;
}
