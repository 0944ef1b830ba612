#include "screen/key_list.h"

#include <algorithm>

#include "screen/console.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "screen/window.h"

namespace vexlor {
namespace {

constexpr int most_rows = screen_rows - 2;   // the frame's two rows
constexpr int widest_inside = screen_cols - 4;  // the frame and a blank on each side
constexpr int gap = 2;                          // blanks between the keys and the text, and between columns

std::size_t widest(const std::vector<KeyHelp>& lines, std::string KeyHelp::*field) {
    std::size_t width = 0;
    for (const KeyHelp& line : lines) width = std::max(width, (line.*field).size());
    return width;
}

// Where the lines go: one column while they fit the screen's height, else two side by
// side, the descriptions then cut to the column.
struct KeyListLayout {
    int rows, columns, column_width, keys_width;

    explicit KeyListLayout(const std::vector<KeyHelp>& lines)
        : rows(static_cast<int>(lines.size())), columns(1),
          keys_width(static_cast<int>(widest(lines, &KeyHelp::keys))) {
        column_width = std::min(keys_width + gap + static_cast<int>(widest(lines, &KeyHelp::description)), widest_inside);
        if (rows > most_rows) {
            columns = 2;
            rows = std::min((rows + 1) / 2, most_rows);
            column_width = std::min(column_width, (widest_inside - gap) / 2);
        }
    }
    int inside() const { return columns * column_width + (columns - 1) * gap; }
};

std::string line_text(const KeyHelp& line, const KeyListLayout& layout) {
    const std::size_t keys_room = static_cast<std::size_t>(layout.keys_width + gap);
    std::string text = line.keys + std::string(keys_room > line.keys.size() ? keys_room - line.keys.size() : 1, ' ');
    return text + line.description;
}

}  // namespace

void show_key_list(const std::vector<KeyHelp>& lines) {
    const KeyListLayout layout(lines);
    const int left = (screen_cols - layout.inside() - 4) / 2 + 1, right = left + layout.inside() + 3;
    const int top = (screen_rows - layout.rows - 2) / 2 + 1, bottom = top + layout.rows + 1;
    {
        const SavedCursor cursor;
        const SavedArea covered(left, top, right, bottom);
        mywindow(left, top, right, bottom, mixed_box, warning_colour);
        const int shown = std::min(static_cast<int>(lines.size()), layout.rows * layout.columns);
        for (int i = 0; i < shown; ++i) {
            put_text(left + 2 + (i / layout.rows) * (layout.column_width + gap), top + 1 + i % layout.rows,
                     line_text(lines[static_cast<std::size_t>(i)], layout), layout.column_width, warning_colour);
        }
        wait_for_key();  // any key closes it
    }
    textattr(after_popup_colour);
}

}  // namespace vexlor
