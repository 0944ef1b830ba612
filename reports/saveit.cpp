#include "reports/saveit.h"

#include "book/book.h"
#include "book/planets.h"
#include "reports/ship_list.h"
#include "screen/notice.h"
#include "screen/printer.h"

namespace vexlor {
namespace {

bool printer_not_ready(int status) { return (status & (printer_timeout | printer_io_error)) != 0; }

}  // namespace

void printthis(const char* text) {
    for (; *text != '\0'; ++text) {
        biosprint(print_byte, static_cast<unsigned char>(*text), 0);  // the status is not looked at
    }
}

// The star map is loaded before the printer is asked, so a missing file is reported
// even with the printer off line. A missing file does not end the program (that would
// lose the session's notes): the message stays on the screen until the next key.
void PrintData(Book& book) {
    PlanetTable table;
    const PlanetFiles files = loadplanets(table);
    if (!files.both()) {
        show_notice(files.first_problem(), warning_colour);
        return;
    }
    if (printer_not_ready(biosprint(printer_status, 0, 0))) return;
    for (int slot = 0; slot < book_slots; ++slot) {
        if (!listed(book.entry[static_cast<std::size_t>(slot)])) continue;
        for (const ListPiece& piece : list_block(book, table, slot)) printthis(piece.text.c_str());
    }
    finish_print_job();
}

}  // namespace vexlor
