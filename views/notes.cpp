// The two edits made from the page view: the note of the ship under the bar, and the
// killing of its entry.

#include <algorithm>
#include <cstring>

#include "book/book.h"
#include "views/page_view.h"
#include "screen/console.h"
#include "screen/palette.h"

namespace vexlor {
void Book::Entry(int line) {
    cur_line = static_cast<std::int16_t>(line);
    _setcursortype(normal_cursor);
    blank_notes_area(input_colour);
    // cgets layout: room, count, then the text; room 59 takes at most 58 characters.
    char input[61] = {};
    input[0] = static_cast<char>(notes_width);
    cgets(input);
    ship_entry& e = entry_on_line(line);
    // Input that closed before Enter (the terminal gone, a termination signal) keeps
    // what was typed, as Enter would; an empty field then keeps the old note.
    const std::size_t typed = std::min(std::strlen(input + 2), sizeof e.notes - 1);
    if (typed > 0 || !line_input_closed()) {
        // The text and its terminator replace the old note's first bytes.
        std::memcpy(e.notes, input + 2, typed);
        e.notes[typed] = '\0';
    }
    show_notes_of(e);
    textattr(plain_colour);
    _setcursortype(no_cursor);
}

void Book::Clear(int line) {
    cur_line = static_cast<std::int16_t>(line);
    entry_on_line(line) = ship_entry{};
}

}  // namespace vexlor
