#pragma once
// The ship database file: 500 records of 100 bytes in slot order, no header.

#include <cstddef>
#include <cstdio>

#include "book/ship_entry.h"

namespace vexlor {

constexpr std::size_t database_bytes = book_slots * ship_entry_bytes;

// Reads an open database file into `entries` as its bytes stand: a short file fills the
// entries from the start (a partial last record keeps the bytes it has, the rest of it
// zero), entries past its end are left alone, bytes past 50,000 are ignored.
void load_database(EntryTable& entries, std::FILE* file);

}  // namespace vexlor
