#include "book/database_file.h"

#include <array>
#include <cstdint>

namespace vexlor {

void load_database(EntryTable& entries, std::FILE* file) {
    std::array<std::uint8_t, database_bytes> bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const std::size_t records = (got + ship_entry_bytes - 1) / ship_entry_bytes;
    for (std::size_t k = 0; k < records; ++k) decode_entry(entries[k], bytes.data() + k * ship_entry_bytes);
}

}  // namespace vexlor
