// The browser's main screen: the framed page of 20 ships, the cursor bar and the notes
// row.

#include "views/page_view.h"

#include <string>

#include "book/book.h"
#include "book/records.h"
#include "screen/palette.h"
#include "system/key_path.h"

namespace vexlor {
namespace {

// The frame's outer columns, the bar between them, the separators inside, and the first
// column of each field of a line with the room it has up to the next separator.
constexpr int frame_left = 4, frame_right = 78;
constexpr int bar_left = frame_left + 1, bar_right = frame_right - 1;
constexpr int bar_cells = bar_right - bar_left + 1;
constexpr int inner_separators[] = {10, 23, 55};
constexpr int number_col = bar_left, race_col = 11, hull_col = 24, name_col = 56;
constexpr int number_width = inner_separators[0] - number_col, race_width = inner_separators[1] - race_col,
              hull_width = inner_separators[2] - hull_col, name_width = bar_right - name_col + 1;
constexpr std::uint8_t vertical_line = 0xB3;

// The screen row of `line` (1..20).
constexpr int row_of_line(int line) { return line + first_line_row - 1; }

// A frame row: outer corners or sides at the frame's columns, the inner joins at the
// separator columns, and `fill` between them.
struct FrameRow {
    int first_row, last_row;
    std::uint8_t left, cross, right, fill;
};
constexpr FrameRow frame_rows[] = {
    {1, 1, 0xD5, 0xD1, 0xB8, 0xCD},
    {2, 2, 0xB3, 0xB3, 0xB3, ' '},
    {3, 3, 0xC6, 0xD8, 0xB5, 0xCD},
    {4, 23, 0xB3, 0xB3, 0xB3, ' '},
    {24, 24, 0xD4, 0xCF, 0xBE, 0xCD},
};

struct Label {
    int row, col;
    const char* text;
};
constexpr Label labels[] = {
    {2, 6, "ID"}, {2, 9, "#"}, {2, 13, "Race"}, {2, 26, "Ship Type"}, {2, 58, "Ship Name"}, {25, 4, "Ship Notes:"},
};

// From `first_col` to the end of each row in the range; a later run on the same rows
// takes over from its own column on.
struct ColourRun {
    int first_row, last_row, first_col;
    std::uint8_t attribute;
};
constexpr ColourRun colour_runs[] = {
    {1, 1, 1, plain_colour},         {1, 1, 2, margin_colour},        {1, 1, 4, plain_colour},
    {2, 2, 1, margin_colour},        {2, 2, 4, plain_colour},         {2, 2, 5, heading_colour},
    {2, 2, 10, plain_colour},        {2, 2, 13, heading_colour},      {2, 2, 18, plain_colour},
    {2, 2, 26, heading_colour},      {2, 2, 38, plain_colour},        {2, 2, 58, heading_colour},
    {2, 2, 68, plain_colour},        {3, 3, 1, margin_colour},        {3, 3, 3, heading_colour},
    {3, 3, 4, plain_colour},         {4, 24, 1, margin_colour},       {4, 24, 4, plain_colour},
    {25, 25, 1, margin_colour},      {25, 25, 4, notes_label_colour}, {25, 25, 15, heading_colour},
    {25, 25, 16, margin_colour},
};

using Image = std::array<std::uint8_t, screen_bytes>;

constexpr void draw_frame_row(Image& image, int row, const FrameRow& f) {
    for (int col = bar_left; col <= bar_right; ++col) image[cell_offset(col, row)] = f.fill;
    for (int col : inner_separators) image[cell_offset(col, row)] = f.cross;
    image[cell_offset(frame_left, row)] = f.left;
    image[cell_offset(frame_right, row)] = f.right;
}

constexpr Image make_page_template() {
    Image image{};
    for (std::size_t i = 0; i < image.size(); i += 2) image[i] = ' ';
    for (const FrameRow& f : frame_rows) {
        for (int row = f.first_row; row <= f.last_row; ++row) draw_frame_row(image, row, f);
    }
    for (const Label& label : labels) {
        for (int i = 0; label.text[i] != '\0'; ++i) image[cell_offset(label.col + i, label.row)] = static_cast<std::uint8_t>(label.text[i]);
    }
    for (const ColourRun& run : colour_runs) {
        for (int row = run.first_row; row <= run.last_row; ++row) {
            for (int col = run.first_col; col <= screen_cols; ++col) image[cell_offset(col, row) + 1] = run.attribute;
        }
    }
    return image;
}

// One line's fields over the template, each cut to its room: the slot's number always,
// the rest only for a slot that holds a ship.
void show_line(Book& book, int line) {
    const int row = row_of_line(line);
    const ship_entry& e = book.entry_on_line(line);
    const std::uint8_t colour = line_colour(e);
    put_text(number_col, row, std::to_string(ship_on(book.cur_page, line)), number_width, colour);
    if (!shows_fields(e)) return;
    put_text(race_col, row, race_label(e.owner), race_width, colour);
    put_text(hull_col, row, book.hull_label(e.hull), hull_width, colour);
    put_text(name_col, row, text_of(e.name), name_width, colour);
}

// Gives the cells of the bar's span on `row` one attribute, keeping their characters.
VEXLOR_KEY_PATH void recolour_span(int row, std::uint8_t attribute) {
    std::array<std::uint8_t, bar_cells * 2> cells{};
    if (!gettext(bar_left, row, bar_right, row, cells.data())) return;
    for (std::size_t i = 1; i < cells.size(); i += 2) cells[i] = attribute;
    puttext(bar_left, row, bar_right, row, cells.data());
}

}  // namespace

const Image page_template = make_page_template();

VEXLOR_KEY_PATH std::uint8_t line_colour(const ship_entry& e) { return seen_this_turn(e) ? seen_colour : not_seen_colour; }

VEXLOR_KEY_PATH void blank_notes_area(int attribute) {
    static const std::string blanks(notes_width, ' ');
    put_text(notes_col, notes_row, blanks, notes_width, static_cast<std::uint8_t>(attribute));
    textattr(attribute);
    gotoxy(notes_col, notes_row);
}

VEXLOR_KEY_PATH void show_notes_of(const ship_entry& e) {
    blank_notes_area(heading_colour);
    put_text(notes_col, notes_row, text_of(e.notes), notes_width, heading_colour);
}

void Book::ShowPage() {
    clrscr();
    put_cells(1, 1, page_template.data(), screen_cells);
    for (int line = 1; line <= lines_per_page; ++line) show_line(*this, line);
}

void Book::TurnPage(int direction) {
    if (direction == 0) return ShowPage();
    const bool can_turn = (direction == -1 && cur_page > 1) || (direction == 1 && cur_page < page_count);
    if (!can_turn) return;
    cur_page = static_cast<std::int16_t>(cur_page + direction);
    ShowPage();
}

VEXLOR_KEY_PATH void Book::Change(int step) {
    switch (step) {
    case -lines_per_page: cur_line = lines_per_page; break;
    case 0: cur_line = 1; break;
    default: cur_line = static_cast<std::int16_t>(cur_line + step); break;
    }
}

VEXLOR_KEY_PATH void Book::hilite(int new_line, int old_line) {
    const int old_row = row_of_line(old_line);
    recolour_span(old_row, line_colour(entry_on_line(old_line)));
    for (int col : inner_separators) put_cell(col, old_row, vertical_line, plain_colour);
    textattr(plain_colour);
    recolour_span(row_of_line(new_line), bar_colour);
}

VEXLOR_KEY_PATH void Book::UpdateNotes() {
    show_notes_of(entry_on_line(cur_line));
    textattr(after_popup_colour);
}

void Book::my_window(int left, int top, int right, int bottom, box_type style, int attribute) {
    mywindow(left, top, right, bottom, style, attribute);
}

}  // namespace vexlor
