#pragma once
// The program's colours: attribute bytes of the cell buffer (background in the high
// nibble, foreground in the low, PC text colours), one for each purpose.

#include <cstdint>

namespace vexlor {

constexpr std::uint8_t plain_colour = 0x07;        // light grey: the page frame, an erased screen
constexpr std::uint8_t margin_colour = 0x0F;       // white: the page's margins and empty notes row
constexpr std::uint8_t heading_colour = 0x0E;      // yellow: the column heads and the notes
constexpr std::uint8_t notes_label_colour = 0x0B;  // light cyan: "Ship Notes:"
constexpr std::uint8_t seen_colour = 0x0F;         // white: a line whose ship was seen this turn
constexpr std::uint8_t not_seen_colour = 0x02;     // green: any other line
constexpr std::uint8_t after_popup_colour = 0x02;  // green: left set by the notes row and the pop-ups
constexpr std::uint8_t bar_colour = 0x13;          // cyan on blue: the cursor bar
constexpr std::uint8_t input_colour = 0x30;        // black on cyan: a note being typed, the ship window
constexpr std::uint8_t hull_frame_colour = 0x1F;   // white on blue: the hull window
constexpr std::uint8_t panel_colour = 0x1B;        // light cyan on blue: hull text, summary, a report's notice
constexpr std::uint8_t warning_colour = 0x40;      // black on red: the help box, something gone wrong

}  // namespace vexlor
