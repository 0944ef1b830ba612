#pragma once
// The ship database file vexlor.dbf, in one place: 500 records of 100 bytes in slot
// order, no header; each record little-endian at fixed offsets. Loading and saving.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "book/ship_entry.h"
#include "system/atomic_file.h"

namespace vexlor {

constexpr std::size_t database_bytes = book_slots * ship_entry_bytes;
using DatabaseImage = std::array<std::uint8_t, database_bytes>;

// One record: the 100 bytes of `entry` and back. An empty ship_entry{} is 100 zero bytes.
void encode_entry(const ship_entry& entry, std::uint8_t* bytes);
void decode_entry(ship_entry& entry, const std::uint8_t* bytes);

// Reads an open database file into `entries` as its bytes stand: a short file fills the
// entries from the start (a partial last record keeps the bytes it has, the rest of it
// zero), entries past its end are left alone, bytes past 50,000 are ignored.
void load_database(EntryTable& entries, std::FILE* file);
// The 50,000 bytes of the file that holds `entries`.
DatabaseImage database_image(const EntryTable& entries);

// The book's file at `path`, wherever its links lead, found once at start: the file that
// is read, locked and saved to. A name that leads to anything but a regular file (or to
// nothing through a link) ends the program (status 1, naming the file and why).
FileTarget find_book_file(const std::string& path);
// Loads the book's file `target` (found for `path`) into `entries`. No file at all is an
// empty book; a file that is there but cannot be read, or is no longer the one found,
// ends the program (status 1, naming the file and why), since starting on it would
// replace it at the end.
void load_book_file(const std::string& path, const FileTarget& target, EntryTable& entries);
// Replaces the book's file `target` with `entries`, whatever the book's name leads to by
// now; ends the program with "Error Writing Data file" if it cannot.
void save_book_file(FileTarget& target, const EntryTable& entries);

}  // namespace vexlor
