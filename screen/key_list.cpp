#include "screen/key_list.h"

#include <algorithm>

#include "screen/console.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "screen/scroll.h"
#include "screen/window.h"

namespace vexlor {
namespace {

// Row 1 is left free: a 24-row terminal does not show it, and the box must be seen whole.
constexpr int first_row = 2;
constexpr int most_rows = screen_rows - first_row - 1;  // rows 2..25, less the frame
constexpr int widest_inside = screen_cols - 4;  // the frame and a blank on each side
constexpr int gap = 2;                          // blanks between the keys and the text, and between columns

std::size_t widest(const std::vector<KeyHelp>& lines, std::string KeyHelp::*field) {
    std::size_t width = 0;
    for (const KeyHelp& line : lines) width = std::max(width, (line.*field).size());
    return width;
}

// Where the lines go: one column, centred on rows 2 to 25 (row 1 is not shown on a
// 24-row terminal) while the lines fit there; a longer list fills those rows and scrolls.
struct KeyListLayout {
    int rows, column_width, keys_width;
    bool scrolls;

    explicit KeyListLayout(const std::vector<KeyHelp>& lines)
        : rows(static_cast<int>(lines.size())), keys_width(static_cast<int>(widest(lines, &KeyHelp::keys))),
          scrolls(rows > most_rows) {
        column_width = std::min(keys_width + gap + static_cast<int>(widest(lines, &KeyHelp::description)), widest_inside);
        if (scrolls) rows = most_rows;
    }
};

std::string line_text(const KeyHelp& line, const KeyListLayout& layout) {
    const std::size_t keys_room = static_cast<std::size_t>(layout.keys_width + gap);
    std::string text = line.keys + std::string(keys_room > line.keys.size() ? keys_room - line.keys.size() : 1, ' ');
    return (text + line.description).substr(0, static_cast<std::size_t>(layout.column_width));
}

// The first line shown after a key, or -1 for a key that closes the list. Only a list
// that scrolls takes PgUp and PgDn; any other key closes it, as it closes every pop-up.
int scrolled_to(const KeyEvent& k, int first, int count, int page) {
    const auto move = scroll_move_of(k);
    if (move != ScrollMove::page_up && move != ScrollMove::page_down) return -1;
    return scrolled_top(first, *move, count, page);
}

void draw_lines(const std::vector<KeyHelp>& lines, const KeyListLayout& layout, int left, int top, int first) {
    for (int i = 0; i < layout.rows; ++i) {
        const auto at = static_cast<std::size_t>(first + i);
        gotoxy(left + 2, top + 1 + i);
        const std::string text = at < lines.size() ? line_text(lines[at], layout) : "";
        cprintf("%-*s", layout.column_width, text.c_str());
    }
}

// The marks on the frame of a list that scrolls, where more lines lie above or below
// the lines shown; the frame's own edge elsewhere.
void draw_scroll_marks(const KeyListLayout& layout, int left, int top, int bottom, int first, int last_first) {
    const std::string edge(12, static_cast<char>(0xCD));  // the mixed box's top and bottom edge
    const int mark_col = left + 2 + layout.column_width - 12;
    gotoxy(mark_col, top);
    cprintf("%s", first > 0 ? " PgUp: more " : edge.c_str());
    gotoxy(mark_col, bottom);
    cprintf("%s", first < last_first ? " PgDn: more " : edge.c_str());
}

}  // namespace

void show_key_list(const std::vector<KeyHelp>& lines) {
    const KeyListLayout layout(lines);
    const int left = (screen_cols - layout.column_width - 4) / 2 + 1, right = left + layout.column_width + 3;
    const int top = first_row + (screen_rows - first_row + 1 - layout.rows - 2) / 2, bottom = top + layout.rows + 1;
    const int last_first = std::max(0, static_cast<int>(lines.size()) - layout.rows);
    {
        const SavedCursor cursor;
        const SavedArea covered(left, top, right, bottom);
        mywindow(left, top, right, bottom, mixed_box, warning_colour);
        textattr(warning_colour);
        for (int first = 0; first >= 0;) {
            draw_lines(lines, layout, left, top, first);
            if (layout.scrolls) draw_scroll_marks(layout, left, top, bottom, first, last_first);
            const KeyEvent k = wait_for_key();
            first = layout.scrolls ? scrolled_to(k, first, static_cast<int>(lines.size()), layout.rows) : -1;
        }
    }
    textattr(after_popup_colour);
}

}  // namespace vexlor
