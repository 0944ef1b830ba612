/*
 * Runs a modal loop that redraws the box from the book, waits for a key, then applies it to the
 * chosen race's relation or to the choice itself. Changes go straight into the book's relations
 * while the box is open. Saving waits until the box has closed and compares against a copy taken
 * on entry.
 */
#include "views/relations_popup.h"

#include <string>

#include "book/book.h"
#include "book/race_files.h"
#include "book/relations_file.h"
#include "screen/console.h"
#include "screen/notice.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "screen/window.h"

namespace vexlor {
namespace {

constexpr int box_left = 21, box_top = 5, box_right = 59, box_bottom = 21;
// Eleven races fill rows 8 to 18, directly above the hints on rows 19 and 20.
constexpr int first_race_row = box_top + 3;

// One race's row: its code, its name and the relation, the player's own as "you".
std::string race_row(const Book& book, int race) {
    const char* relation = race == book.race ? "you" : relation_word(book.relations.of(static_cast<std::int16_t>(race)));
    std::string row = std::string(" ") + race_code(race) + "  " + race_label(static_cast<std::int16_t>(race));
    // Resizing cuts as well as pads, so a long race name cannot shift the relation from its
    // column.
    row.resize(24, ' ');
    row += relation;
    row.resize(33, ' ');
    return row;
}

void draw(const Book& book, int chosen) {
    mywindow(box_left, box_top, box_right, box_bottom, single_box, panel_colour);
    textattr(panel_colour);
    gotoxy(box_left + 2, box_top + 1);
    cprintf("Relations to the other races");
    for (int race = 1; race <= race_count; ++race) {
        textattr(race == chosen ? bar_colour : panel_colour);
        gotoxy(box_left + 2, first_race_row + race - 1);
        cprintf("%s", race_row(book, race).c_str());
    }
    textattr(panel_colour);
    gotoxy(box_left + 2, box_bottom - 2);
    cprintf("Space: change  Esc: close");
    gotoxy(box_left + 2, box_bottom - 1);
    cprintf("Ally files count from the next start");
}

// The race a key chooses, or `chosen` again.
int chosen_by(const KeyEvent& k, int chosen) {
    if (k.kind == KeyEvent::Kind::extended) {
        if (k.code == scan::up) return chosen > 1 ? chosen - 1 : race_count;
        if (k.code == scan::down) return chosen < race_count ? chosen + 1 : 1;
        return chosen;
    }
    // Extended keys have returned by now, as a scan code may equal a race's character code.
    const int race = race_of_code(static_cast<char>(k.code));
    return race != 0 ? race : chosen;
}

bool turns_relation(const KeyEvent& k) {
    return k.kind == KeyEvent::Kind::plain && (k.code == ' ' || k.code == key::enter);
}

}  // namespace

void relations_popup(Book& book) {
    const Relations before = book.relations;
    {
        // This block ends before the save, so the screen is restored before a notice can appear.
        const SavedCursor cursor;
        const SavedArea area(box_left, box_top, box_right, box_bottom);
        _setcursortype(no_cursor);
        int chosen = book.race == 1 ? 2 : 1;
        for (;;) {
            draw(book, chosen);
            const KeyEvent k = wait_for_key();
            // Closed input leaves like Escape, and changes made so far are still saved.
            if (k.kind == KeyEvent::Kind::closed || (k.kind == KeyEvent::Kind::plain && k.code == key::escape)) break;
            // The choice may rest on the player's own race, but its relation is never turned.
            if (turns_relation(k) && chosen != book.race) {
                Relation& r = book.relations.of_race[static_cast<std::size_t>(chosen - 1)];
                r = next_relation(r);
            }
            chosen = chosen_by(k, chosen);
        }
    }
    // Three turns of one race end where they began, so nothing is written.
    if (book.relations == before) return;
    if (!save_relations(relations_path(book.db_path), book.relations, book.race)) {
        show_notice("vexlor.rel cannot be written: the relations hold for this session only", warning_colour);
    }
}

}  // namespace vexlor
