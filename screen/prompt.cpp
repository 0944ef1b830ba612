#include "screen/prompt.h"

#include <cstring>

#include "screen/console.h"
#include "screen/palette.h"
#include "screen/line_box.h"

namespace vexlor {
namespace {

void erase_last(std::string& text) {
    text.pop_back();
    gotoxy(wherex() - 1, wherey());
    cprintf(" ");
    gotoxy(wherex() - 1, wherey());
}

// Reads the field at the cursor until Enter (the text) or Escape (nothing).
std::optional<std::string> read_field(int width, KeyFilter takes) {
    std::string text;
    for (;;) {
        const KeyEvent key = wait_for_key();
        const bool extended = key.kind == KeyEvent::Kind::extended;
        if (extended ? key.code == scan::left : key.code == key::backspace) {
            if (!text.empty()) erase_last(text);
            continue;
        }
        if (extended) continue;
        if (key.code == key::enter) return text;
        if (key.code == key::escape) return std::nullopt;
        if (static_cast<int>(text.size()) < width && takes(key.code)) {
            text.push_back(static_cast<char>(key.code));
            cprintf("%c", key.code);
        }
    }
}

}  // namespace

std::optional<std::string> ask(const char* label, int width, KeyFilter takes) {
    const int label_width = static_cast<int>(std::strlen(label));
    // A blank and the frame on each side, a blank between label and field, and one
    // cell after the field for the cursor at its end.
    const LineBox box(label_width + width + 6, input_colour);
    cprintf("%s ", label);
    _setcursortype(normal_cursor);
    return read_field(width, takes);
}

}  // namespace vexlor
