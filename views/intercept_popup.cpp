/*
 * Turns an intercept plan into text and lets the player scroll through it in a framed window.
 * show_intercept checks the ship number, gets the plan and asks refusal for a reason to show a
 * notice instead of the window. Otherwise intercept_text builds the strings once, and the key loop
 * redraws a slice of them through put_row. The loop's one piece of state is the index of the first
 * row shown, which scrolled moves or turns negative to end it.
 */
#include "views/intercept_popup.h"

#include <algorithm>
#include <cstdio>

#include "book/book.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/notice.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "screen/scroll.h"
#include "screen/terminal.h"
#include "screen/window.h"

namespace vexlor {
namespace {

// The window, frame included, and the rows of its inside.
constexpr int window_left = 3, window_top = 2, window_right = 78, window_bottom = 24;
// Columns 5 to 76, 72 characters, one blank column inside each side of the frame.
constexpr int text_col = window_left + 2, text_right = window_right - 2;
constexpr int title_row = window_top + 1, title_rows = 2;
constexpr int head_row = title_row + title_rows, first_row = head_row + 1, last_row = window_bottom - 1;
// Titles take rows 3 and 4, the heads row 5, the list rows 6 to 23: 18 ships at a time.
constexpr int rows_shown = last_row - first_row + 1;

std::string name_of(const ship_entry& e) { return std::string(text_of(e.name)); }

std::string target_line(const Book& book, const InterceptPlan& plan) {
    const ship_entry& t = book.entry[static_cast<std::size_t>(plan.target - 1)];
    std::string line = "Intercept ship " + std::to_string(plan.target) + " ";
    // A contact returns early with its mass and a "?" for weapons, so no name, race or hull is
    // printed for it.
    if (is_contact(t)) return line + "(contact, mass " + std::to_string(t.mass) + ")  B/T/F ?";
    return line + name_of(t) + "  " + race_label(t.owner) + " " + book.hull_label(t.hull) + "  B/T/F " +
           weapons_text(hull_weapons(book, t));
}

std::string course_line(const Book& book, const InterceptPlan& plan) {
    const ship_entry& t = book.entry[static_cast<std::size_t>(plan.target - 1)];
    const std::string age = plan.now.age ? std::to_string(*plan.now.age) : "?";
    std::string line = "Now at " + position_text(plan.now) + " (age " + age + ")";
    // Without a known course the heading and warp are left out, and the line tells what the plan
    // assumes instead.
    if (!plan.course_known) return line + ", course not known: taken as standing still";
    // Warp is shown as 9 at most: a stored 12 reads "warp 9".
    return line + ", heading " + std::to_string(t.heading) + " at warp " + std::to_string(std::min<int>(t.warp, 9));
}

std::string intercept_row(const Book& book, const Intercept& way, const std::string& target_weapons) {
    const ship_entry& own = book.entry[static_cast<std::size_t>(way.own_ship - 1)];
    char name[24];
    // Pads or cuts the name to exactly 19 characters, so the columns after it stay in line.
    std::snprintf(name, sizeof name, "%-19.19s", name_of(own).c_str());
    char row[128];
    const std::string weapons = weapons_text(hull_weapons(book, own));
    // An empty turns means no intercept was found; the words then fill the 20 characters of the
    // turns, heading and warp columns, so the distance starts at offset 45 in both formats.
    if (!way.turns) {
        std::snprintf(row, sizeof row, "%4d %s not within %2d turns %8.1f  %-8s %-8s", way.own_ship, name,
                      intercept_turns, way.distance_now, weapons.c_str(), target_weapons.c_str());
    } else {
        std::snprintf(row, sizeof row, "%4d %s %5d %7d %4d  %8.1f  %-8s %-8s", way.own_ship, name, *way.turns, way.heading,
                      way.warp, way.distance_now, weapons.c_str(), target_weapons.c_str());
    }
    return row;
}

// Writes `text` as glyphs from `col` on, padded with blanks up to text_right: direct
// cell writes, so nothing in a row can move the cursor or run onto the frame.
void put_row(int row, const std::string& text) {
    for (int c = text_col; c <= text_right; ++c) {
        const auto at = static_cast<std::size_t>(c - text_col);
        // The cast keeps a character above 127 a glyph number instead of a negative value.
        put_cell(c, row, at < text.size() ? static_cast<std::uint8_t>(text[at]) : ' ', input_colour);
    }
}

void draw(const InterceptText& text, int top) {
    // Reads both titles unchecked, so the text must come from a plan with a valid target.
    for (int i = 0; i < title_rows; ++i) put_row(title_row + i, text.title[static_cast<std::size_t>(i)]);
    for (int i = 0; i < rows_shown; ++i) {
        const auto at = static_cast<std::size_t>(top + i);
        // Rows past the end are written blank, which wipes what an earlier scroll position left
        // there.
        put_row(first_row + i, at < text.rows.size() ? text.rows[at] : std::string());
    }
}


// The first row shown after `key`, or -1 when the key closes the pop-up: any key but the
// scroll keys, and every key when the list fits.
int scrolled(const KeyEvent& key, int top, int count) {
    const auto move = scroll_move_of(key);
    // With 18 rows or fewer even Down closes the window; from 19 on it scrolls.
    if (!move || count <= rows_shown) return -1;
    return scrolled_top(top, *move, count, rows_shown);
}

// Why there is nothing to plan for `ship`, or "".
std::string refusal(const Book& book, int ship, const InterceptPlan& plan) {
    const ship_entry& t = book.entry[static_cast<std::size_t>(ship - 1)];
    if (!known_or_contact(t)) return "Ship " + std::to_string(ship) + ": nothing known to intercept";
    if (is_own(t, book.race)) return "Ship " + std::to_string(ship) + " is one of your own ships";
    if (book.relations.is_ally(t.owner)) return "Ship " + std::to_string(ship) + " is an ally's: " + race_label(t.owner);
    // Tested last, so a reason that lies in the target itself is told first.
    if (plan.rows.empty()) return "No own ship in this turn's files to intercept with";
    return "";
}

}  // namespace

// Spaced to match the widths in intercept_row; change the two together.
const char* const intercept_heads = "Ship Name                Turns Heading Warp  Dist now  Own      Target";

InterceptText intercept_text(const Book& book, const InterceptPlan& plan) {
    InterceptText text;
    if (plan.target < 1 || plan.target > book_slots) return text;
    text.title = {target_line(book, plan), course_line(book, plan)};
    // The same for each row, so worked out once.
    const std::string target_weapons = weapons_text(hull_weapons(book, book.entry[static_cast<std::size_t>(plan.target - 1)]));
    for (const Intercept& way : plan.rows) text.rows.push_back(intercept_row(book, way, target_weapons));
    return text;
}

void show_intercept(const Book& book, int ship) {
    if (ship < 1 || ship > book_slots) return;
    const InterceptPlan plan = plan_intercept(book, ship);
    if (const std::string why = refusal(book, ship, plan); !why.empty()) {
        show_notice(why, panel_colour);
        return;
    }
    const InterceptText text = intercept_text(book, plan);
    // Destroyed in reverse order: the cells come back first, then the cursor.
    const SavedCursor cursor;
    const SavedArea whole_screen(1, 1, screen_cols, screen_rows);
    mywindow(window_left, window_top, window_right, window_bottom, mixed_box, input_colour);
    put_row(head_row, intercept_heads);
    const int count = static_cast<int>(text.rows.size());
    // Draws before waiting: the key is read in the loop's step, and -1 from scrolled fails the
    // test.
    for (int top = 0; top >= 0; top = scrolled(wait_for_key(), top, count)) draw(text, top);
}

}  // namespace vexlor
