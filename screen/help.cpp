/*
 * Draws a fixed list of keys over a saved part of the screen, waits for a key and lets the saved
 * area go, all placed from the corners the caller gives.
 */
#include "screen/help.h"

#include "screen/console.h"
#include "screen/palette.h"
#include "screen/saved_area.h"
#include "screen/window.h"

namespace vexlor {
namespace {

constexpr char arrow_up = 24, arrow_down = 25;

// The key list below the arrows' two lines.
constexpr const char* key_lines[] = {
    "PAGEUP previous 20 ",
    "PAGEDOWN next 20 ",
    "ENTER for additional info",
    "N to add/change notes",
    "P copy to printer",
    "W to write to disk",
    "S for summary of ships",
    "DELETE to kill entry",
    "ESCAPE quit program",
};

// Fills eleven rows, two for the arrows and nine from key_lines, so the caller's box needs
// thirteen with its frame; a line added to the list needs a taller box.
void show_key_list(int left, int top) {
    gotoxy(left + 1, top + 1);
    cprintf("%c cycle down", arrow_down);
    gotoxy(left + 1, top + 2);
    cprintf("%c cycle up", arrow_up);
    int row = top + 3;
    for (const char* line : key_lines) {
        gotoxy(left + 1, row++);
        cprintf("%s", line);
    }
}

}  // namespace

void help(int left, int top, int right, int bottom) {
    {
        const SavedArea covered(left, top, right, bottom);
        mywindow(left, top, right, bottom, mixed_box, warning_colour);
        textattr(warning_colour);
        show_key_list(left, top);
        wait_for_key();  // any key closes it
    }
    // Set after the inner scope has ended, so the covered area is already released.
    textattr(after_popup_colour);
}

}  // namespace vexlor
