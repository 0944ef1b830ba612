// The browser: reads keys until Escape and turns each into calls of the page view, the
// notes editor, the detail window, the reports and the help pop-up.

#include "app/key_loop.h"

#include <algorithm>

#include "book/book.h"
#include "book/page_view.h"
#include "reports/list_file.h"
#include "reports/saveit.h"
#include "reports/summary.h"
#include "screen/console.h"
#include "screen/help.h"

namespace vexlor {
namespace {

constexpr int first_line = 1, last_line = lines_per_page;

struct Browser {
    Book& book;
    const BrowserOperations& run;
    int line = first_line;  // the bar's line; the book's cur_line follows it
    bool done = false;
};

using Action = void (*)(Browser&);

struct KeyAction {
    int code;
    BrowserKey name;
    Action action;
};

void show_details(Browser& b) { b.run.info(b.book, b.line); }
void quit(Browser& b) { b.done = true; }
void edit_notes(Browser& b) { b.book.Entry(b.line); }
void print_list(Browser& b) { b.run.print(b.book); }
void show_summary(Browser& b) { b.run.summary(b.book); }
void write_to_disk(Browser& b) { b.run.write(b.book); }
void show_help(Browser& b) { b.run.help(24, 7, 54, 19); }

void move_down(Browser& b) {
    if (b.line < last_line) {
        ++b.line;
        b.book.hilite(b.line, b.line - 1);
        b.book.Change(1);
    } else {
        b.line = first_line;
        b.book.Change(0);
        b.book.TurnPage(1);
        b.book.hilite(first_line, last_line);
    }
    b.book.UpdateNotes();
}

void move_up(Browser& b) {
    if (b.line > first_line) {
        --b.line;
        b.book.hilite(b.line, b.line + 1);
        b.book.Change(-1);
    } else {
        b.line = last_line;
        b.book.Change(-lines_per_page);
        b.book.TurnPage(-1);
        b.book.hilite(last_line, first_line);
    }
    b.book.UpdateNotes();
}

// Another page, same line; at the first or last page only the bar and notes are redrawn.
void turn_page(Browser& b, int direction) {
    b.book.TurnPage(direction);
    b.book.hilite(b.line, b.line);
    b.book.UpdateNotes();
}
void page_up(Browser& b) { turn_page(b, -1); }
void page_down(Browser& b) { turn_page(b, 1); }

// Kills at once; the redrawn page leaves the notes row empty, as the killed note is.
void kill_entry(Browser& b) {
    b.book.Clear(b.line);
    b.book.TurnPage(0);
    b.book.hilite(b.line, b.line);
}

constexpr KeyAction plain_keys[] = {
    {key::enter, {"Enter", "detail window of the ship under the bar"}, show_details},
    {key::escape, {"Escape", "save the book and quit"}, quit},
    {'N', {"N", "type a note for the ship under the bar"}, edit_notes},
    {'n', {"n", "type a note for the ship under the bar"}, edit_notes},
    {'P', {"P", "print the list"}, print_list},
    {'p', {"p", "print the list"}, print_list},
    {'S', {"S", "known fleet strength of one race"}, show_summary},
    {'s', {"s", "known fleet strength of one race"}, show_summary},
    {'W', {"W", "write the list, the star map and the CSV file"}, write_to_disk},
    {'w', {"w", "write the list, the star map and the CSV file"}, write_to_disk},
};

constexpr KeyAction extended_keys[] = {
    {scan::f1, {"F1", "help"}, show_help},
    {scan::up, {"Up", "bar up a line (to the previous page from the first line)"}, move_up},
    {scan::page_up, {"PgUp", "previous page"}, page_up},
    {scan::down, {"Down", "bar down a line (to the next page from the last line)"}, move_down},
    {scan::page_down, {"PgDn", "next page"}, page_down},
    {scan::del, {"Delete", "forget the ship under the bar"}, kill_entry},
};

template <std::size_t N>
void run_key(const KeyAction (&table)[N], int code, Browser& b) {
    const auto* hit = std::find_if(std::begin(table), std::end(table), [code](const KeyAction& k) { return k.code == code; });
    if (hit != std::end(table)) hit->action(b);
}

}  // namespace

const BrowserOperations standard_operations = {
    [](Book& book, int line) { book.Info(line); }, PrintData, summary, write_list, help,
};

std::vector<BrowserKey> browser_keys() {
    std::vector<BrowserKey> keys;
    for (const KeyAction& k : plain_keys) keys.push_back(k.name);
    for (const KeyAction& k : extended_keys) keys.push_back(k.name);
    return keys;
}

void browse(Book& book, const BrowserOperations& operations) {
    Browser b{book, operations};
    book.TurnPage(0);
    book.UpdateNotes();
    book.hilite(first_line, first_line);
    while (!b.done) {
        const KeyEvent k = wait_for_key();
        if (k.kind == KeyEvent::Kind::extended) {
            run_key(extended_keys, k.code, b);
        } else {
            run_key(plain_keys, k.code, b);
        }
    }
}

}  // namespace vexlor
