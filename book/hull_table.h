#pragma once
// The hull catalogue: names and six figures by hull number.

#include <array>
#include <cstdio>

#include "book/book.h"

namespace vexlor {

// Fills the table from an open catalogue, record i for hull i + 1. Names are taken byte
// for byte, padding included, cut at 30 characters. Slots past a short file's end keep
// an empty name and zero figures.
void read_hull_table(std::FILE* file, char (&names)[hull_slots][40], std::array<hull_record, hull_slots>& specs);

}  // namespace vexlor
