#include "reports/saveit.h"

#include "book/book.h"
#include "book/planets.h"
#include "reports/ship_list.h"
#include "screen/notice.h"
#include "system/printer.h"
#include "screen/system_text.h"

namespace vexlor {
namespace {

bool printer_not_ready(int status) { return (status & (printer_timeout | printer_io_error)) != 0; }

std::string ships(int count) { return std::to_string(count) + (count == 1 ? " ship" : " ships"); }

// What became of the job, until the next key. The destination and lp's error are lp's
// words, in the system's UTF-8.
void show_outcome(const PrintOutcome& outcome, int count) {
    const std::string detail = system_text_for_screen(outcome.detail);
    switch (outcome.kind) {
    case PrintOutcome::Kind::printed:
        show_notice("Printed " + ships(count) + " (" + detail + ")", panel_colour);
        return;
    case PrintOutcome::Kind::failed:
        show_notice("Printing failed: " + detail, warning_colour);
        return;
    case PrintOutcome::Kind::handed_over:
        show_notice("Printing " + ships(count) + ": handed over to lp, still running", panel_colour);
        return;
    }
}

}  // namespace

void printthis(const char* text) {
    for (; *text != '\0'; ++text) {
        biosprint(print_byte, static_cast<unsigned char>(*text), 0);  // the status is not looked at
    }
}

// The star map is loaded before the printer is asked, so a missing file is reported
// even with the printer off line. A missing file does not end the program (that would
// lose the session's notes). The job is the list as W writes it, in UTF-8, so that no
// ship name can send a control code to the printer. Every outcome stays on the screen
// until the next key, and the screen is then as it was.
void PrintData(Book& book) {
    PlanetTable table;
    const PlanetFiles files = loadplanets(table);
    if (!files.both()) {
        show_notice(files.first_problem(), warning_colour);
        return;
    }
    if (printer_not_ready(biosprint(printer_status, 0, 0))) {
        show_notice("No printer: " + printer_trouble(), warning_colour);
        return;
    }
    const int count = listed_ships(book);
    if (count == 0) {
        show_notice("Nothing to print: no ship in the list", panel_colour);
        return;
    }
    printthis(list_text_utf8(book, table).c_str());
    show_outcome(finish_print_job(), count);
}

}  // namespace vexlor
