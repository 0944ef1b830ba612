#pragma once
// The page view's fixed picture and notes row, shared by the page operations and the
// notes editor.

#include <array>
#include <cstdint>

#include "book/pages.h"
#include "book/ship_entry.h"
#include "screen/console.h"

namespace vexlor {

constexpr int first_line_row = 4;  // line L sits on row L + 3
constexpr int notes_row = 25;
constexpr int notes_col = 16;
constexpr int notes_width = 59;  // columns 16..74

// The empty page: 25 rows of 80 cells from (1, 1), each a character byte (code page
// 437) and an attribute byte.
extern const std::array<std::uint8_t, screen_bytes> page_template;

// The colour of a ship's line, on the page and in every list of ships: white when it was
// seen this turn, else green.
std::uint8_t line_colour(const ship_entry& e);
// Fills the notes area with spaces in `attribute`; the cursor is left at its start.
void blank_notes_area(int attribute);
// Wipes the notes area and shows `e`'s notes there in yellow, cut to the area's width.
void show_notes_of(const ship_entry& e);

}  // namespace vexlor
