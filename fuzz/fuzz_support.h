#pragma once
// Shared pieces of the fuzz targets: the input as an open file, a check that stops the
// run with a message, and a book with known contents to merge into.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/records.h"
#include "book/ship_entry.h"

namespace vexlor::fuzz {

// The fuzz input (or a part of it) as a FILE* open for reading. An empty part is
// /dev/null, since fmemopen refuses a zero-sized buffer on some C libraries.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size)
        : file_(size == 0 ? std::fopen("/dev/null", "rb")
                          : fmemopen(const_cast<std::uint8_t*>(data), size, "rb")) {
        if (!file_) {
            std::perror("fuzz input");
            std::abort();
        }
    }
    ~InputFile() { std::fclose(file_); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_;
};

// A broken invariant is a finding: say which and stop, so libFuzzer keeps the input.
inline void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// True when the text field holds its terminator inside its own bytes.
template <std::size_t N>
bool terminated(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

// A book as earlier runs may have left it: every slot filled with values a merge can be
// told apart from, names and notes terminated.
inline EntryTable sample_book() {
    EntryTable entries{};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        ship_entry& e = entries[k];
        const auto n = static_cast<std::int16_t>(k);
        e.id = static_cast<std::int16_t>(k + 1);
        e.x = static_cast<std::int16_t>(1000 + n);
        e.y = static_cast<std::int16_t>(2000 + n);
        e.warp = static_cast<std::int16_t>(n % 10);
        e.heading = static_cast<std::int16_t>(n % 360);
        e.mass = static_cast<std::int16_t>(50 + n);
        e.owner = static_cast<std::int16_t>(1 + n % 11);
        e.hull = static_cast<std::int16_t>(1 + n % 105);
        std::snprintf(e.name, sizeof e.name, "Old ship %d", static_cast<int>(k));
        std::snprintf(e.notes, sizeof e.notes, "note of slot %d", static_cast<int>(k));
    }
    return entries;
}

// ship_entry has no padding (checked here), so two entries are equal when their bytes are.
static_assert(sizeof(ship_entry) == ship_entry_bytes);
inline bool same_entry(const ship_entry& a, const ship_entry& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The book after `merge` has read the fuzz input as its file.
template <class Merge>
EntryTable merged(const EntryTable& before, const std::uint8_t* data, std::size_t size, Merge merge) {
    EntryTable entries = before;
    InputFile file(data, size);
    merge(entries, file.get(), nullptr);  // the merges take an optional list of sources
    return entries;
}

// For a turn file of `record_size`-byte records after a 2-byte header: where the last whole
// record of each slot's ship lies (the one a merge must have taken), or null for a slot
// that no record names.
inline std::array<const std::uint8_t*, book_slots> last_records(const std::uint8_t* data, std::size_t size,
                                                                std::size_t record_size) {
    std::array<const std::uint8_t*, book_slots> last{};
    for (std::size_t at = 2; at + record_size <= size; at += record_size) {
        const std::int16_t id = get_i16(data + at);
        if (id >= 1 && id <= book_slots) last[static_cast<std::size_t>(id - 1)] = data + at;
    }
    return last;
}

}  // namespace vexlor::fuzz
