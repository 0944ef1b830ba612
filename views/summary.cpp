#include "views/summary.h"

#include <array>
#include <cstdint>
#include <new>
#include <vector>

#include "book/book.h"
#include "screen/console.h"
#include "system/quit.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "screen/window.h"

namespace vexlor {
namespace {

constexpr std::size_t tally_pairs = 25;
constexpr int shown_pairs = 20;

struct HullCount {
    std::int16_t hull = 0;
    std::int16_t count = 0;
};
using Tally = std::array<HullCount, tally_pairs>;

// The summary's own race keys: the race codes, but only the lower-case letters, as its
// prompt "a,b" asks. The race (1..11), or 0 for a code that selects none.
int summary_race_of_key(int code) { return code == 'A' || code == 'B' ? 0 : race_of_code(code); }

// Reads keys until one selects a race, or Escape leaves the prompt (0). The scan code of
// an extended key is looked up like an ordinary code.
int ask_race() {
    mywindow(27, 9, 53, 13, single_box, panel_colour);
    textattr(panel_colour);
    gotoxy(29, 11);
    cprintf("(Enter race 1,2...a,b)");
    for (;;) {
        const KeyEvent key = wait_for_key();
        if (key.kind == KeyEvent::Kind::plain && key.code == key::escape) return 0;
        if (const int race = summary_race_of_key(key.code)) return race;
    }
}

// The hull numbers of the race's entries, in slot order. Running out of memory ends
// the program.
std::vector<std::int16_t> hulls_of_race(const Book& book, int race) {
    try {
        std::vector<std::int16_t> hulls;
        for (const ship_entry& e : book.entry) {
            if (e.owner == race) hulls.push_back(e.hull);
        }
        return hulls;
    } catch (const std::bad_alloc&) {
        clrscr();
        _setcursortype(normal_cursor);
        quit_program(1, "Insufficient memory ");
    }
}

// Counts the hull numbers into pairs in order of first occurrence; a 26th hull type and
// later ones are not counted. A pair is free while its count is 0, so a damaged hull
// number 0 gets a pair of its own like any other.
Tally count_hulls(const std::vector<std::int16_t>& hulls) {
    Tally tally{};
    for (const std::int16_t hull : hulls) {
        for (HullCount& pair : tally) {
            if (pair.count == 0) {
                pair = {hull, 1};
                break;
            }
            if (pair.hull == hull) {
                ++pair.count;
                break;
            }
        }
    }
    return tally;
}

void show_tally(const Book& book, int race, const Tally& tally) {
    const char* name = race_names[race - 1];
    mywindow(18, 1, 62, 24, mixed_box, panel_colour);
    gotoxy(20, 2);
    cprintf("Known fleet strength of %s", name);
    if (tally[0].count == 0) {
        gotoxy(20, 6);
        cprintf(" No %s ships have been ", name);
        gotoxy(20, 7);
        cprintf(" encountered so far");
        return;
    }
    for (int i = 0; i < shown_pairs; ++i) {
        const HullCount& pair = tally[static_cast<std::size_t>(i)];
        if (pair.count == 0) continue;
        gotoxy(20, 4 + i);
        cprintf(" %d  %s(s)", pair.count, book.hull_label(pair.hull).c_str());
    }
}

}  // namespace

void summary(Book& book) {
    const SavedArea whole_screen(1, 1, screen_cols, screen_rows);
    const int race = ask_race();
    if (race == 0) return;  // Escape: the screen as it was
    const Tally tally = count_hulls(hulls_of_race(book, race));
    show_tally(book, race, tally);
    wait_for_key();
}

}  // namespace vexlor
