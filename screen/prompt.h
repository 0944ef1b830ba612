#pragma once
// A one-line question in a small box: a label and a field the user types into.

#include <cstdint>
#include <optional>
#include <string>

namespace vexlor {

// Which typed codes the field takes; the others are ignored.
using KeyFilter = bool (*)(std::uint8_t code);

// Asks `label` in a box across the middle of the screen with a field of `width`
// characters. Backspace and Left erase, Enter answers, Escape cancels (nothing). The
// typed text is drawn as glyphs. Cells, cursor and attribute are put back on return.
std::optional<std::string> ask(const char* label, int width, KeyFilter takes);

}  // namespace vexlor
