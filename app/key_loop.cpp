// The browser: reads keys until Escape (or q) and turns each into calls of the page
// view, the notes editor, the detail window, the reports and the pop-ups.

#include "app/key_loop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/browser.h"
#include "app/hint_row.h"
#include "book/book.h"
#include "views/page_view.h"
#include "views/intercept_popup.h"
#include "views/map_view.h"
#include "views/relations_popup.h"
#include "views/track_window.h"
#include "reports/list_file.h"
#include "screen/notice.h"
#include "reports/saveit.h"
#include "views/summary.h"
#include "screen/console.h"
#include "screen/help.h"
#include "screen/key_list.h"
#include "system/key_path.h"

namespace vexlor {
namespace {

constexpr int first_line = 1, last_line = lines_per_page;

using Action = void (*)(Browser&);

// A key, its name and meaning for the key lists, and its action.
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
void show_keys(Browser& b);
void show_ship_track(Browser& b) { show_track(b.book, ship_under_bar(b)); }
void intercept_ship(Browser& b) { show_intercept(b.book, ship_under_bar(b)); }
// Space on the map brings the bar to the ship selected there; Escape leaves it where it was.
void show_star_map(Browser& b) {
    if (const auto ship = show_map(b.book, ship_under_bar(b))) show_ship(b, *ship, true);
}
void show_relations(Browser& b) { relations_popup(b.book); }

VEXLOR_KEY_PATH void move_down(Browser& b) {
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

VEXLOR_KEY_PATH void move_up(Browser& b) {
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

// Kills at once (U brings it back); the redrawn page leaves the notes row empty, as the
// killed note is.
void kill_entry(Browser& b) {
    b.forgets.remember(b.book, ship_under_bar(b));
    b.book.Clear(b.line);
    b.book.TurnPage(0);
    b.book.hilite(b.line, b.line);
}

constexpr KeyAction plain_keys[] = {
    {key::enter, {"Enter", "detail window of the ship under the bar"}, show_details},
    {key::escape, {"Escape", "save the book and quit"}, quit},
    {'q', {"q", "save the book and quit", "q quit", 8}, quit},
    {'Q', {"Q", "save the book and quit"}, quit},
    {'N', {"N", "type a note for the ship under the bar", "N note", 6}, edit_notes},
    {'n', {"n", "type a note for the ship under the bar"}, edit_notes},
    {'P', {"P", "print the list"}, print_list},
    {'p', {"p", "print the list"}, print_list},
    {'S', {"S", "known fleet strength of one race"}, show_summary},
    {'s', {"s", "known fleet strength of one race"}, show_summary},
    {'W', {"W", "write the list, CSV file, star map and HTML map"}, write_to_disk},
    {'w', {"w", "write the list, CSV file, star map and HTML map"}, write_to_disk},
    {'G', {"G", "go to a ship by its number", "G go to", 3}, go_to_ship},
    {'g', {"g", "go to a ship by its number"}, go_to_ship},
    {'/', {"/", "find a text (empty: the last one again)", "/ find", 2}, find_text},
    {'L', {"L", "list of known ships (? there: its keys)", "L list", 4}, list_known_ships},
    {'l', {"l", "list of known ships (? there: its keys)"}, list_known_ships},
    {'U', {"U", "undo the last forget"}, undo_forget},
    {'u', {"u", "undo the last forget"}, undo_forget},
    {'T', {"T", "track of the ship under the bar: where it was seen", "T track", 5}, show_ship_track},
    {'t', {"t", "track of the ship under the bar: where it was seen"}, show_ship_track},
    {'I', {"I", "plan an intercept of the ship under the bar"}, intercept_ship},
    {'i', {"i", "plan an intercept of the ship under the bar"}, intercept_ship},
    {'M', {"M", "star map of every ship and planet (? there: its keys)"}, show_star_map},
    {'m', {"m", "star map of every ship and planet (? there: its keys)"}, show_star_map},
    {'R', {"R", "relations to the other races: ally, neutral, enemy"}, show_relations},
    {'r', {"r", "relations to the other races: ally, neutral, enemy"}, show_relations},
    {'?', {"?", "this list of keys", "? keys", 1}, show_keys},
    {'h', {"h", "this list of keys"}, show_keys},
    {'H', {"H", "this list of keys"}, show_keys},
};

constexpr KeyAction extended_keys[] = {
    {scan::f1, {"F1", "help"}, show_help},
    {scan::f3, {"F3", "find the next match"}, find_again},
    {scan::up, {"Up", "bar up a line (to the previous page from the first line)"}, move_up},
    {scan::page_up, {"PgUp", "previous page"}, page_up},
    {scan::down, {"Down", "bar down a line (to the next page from the last line)"}, move_down},
    {scan::page_down, {"PgDn", "next page"}, page_down},
    {scan::home, {"Home", "first page"}, first_page},
    {scan::end, {"End", "last page that holds a ship"}, last_page},
    {scan::del, {"Delete", "forget the ship under the bar (U undoes)", "Del forget", 7}, kill_entry},
};

template <std::size_t N>
void add_keys(std::vector<KeyHelp>& keys, const KeyAction (&table)[N]) {
    for (const KeyAction& k : table) keys.push_back(help_of(k.name));
}

void show_keys(Browser&) { show_key_list(browser_key_lines()); }

// Keys that the terminal itself takes wherever a key is awaited (the browser, a note,
// every pop-up): they never reach the tables above.
constexpr BrowserKey terminal_keys[] = {
    {"Ctrl-L", "repaint the whole terminal"},
    {"Ctrl-Z", "suspend to the shell (fg comes back)"},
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
    keys.insert(keys.end(), std::begin(terminal_keys), std::end(terminal_keys));
    return keys;
}

KeyHelp help_of(const BrowserKey& key) { return {key.label, key.what, key.hint, key.hint_place}; }

std::vector<KeyHelp> browser_key_lines() {
    std::vector<KeyHelp> keys;
    add_keys(keys, extended_keys);
    add_keys(keys, plain_keys);
    for (const BrowserKey& k : terminal_keys) keys.push_back(help_of(k));
    return grouped_keys(keys, " ");
}

VEXLOR_KEY_PATH void browse(Book& book, const BrowserOperations& operations) {
    Browser b{book, operations};
    book.TurnPage(0);
    book.UpdateNotes();
    book.hilite(first_line, first_line);
    // A book that cannot be saved, and a history file that could not be used, are told
    // once, over the first page, each until a key.
    if (const std::string warning = book.save_warning(); !warning.empty()) show_notice(warning, warning_colour);
    if (!book.turn_history.notice.empty()) show_notice(book.turn_history.notice, warning_colour);
    for (const std::string& notice : book.start_notices) show_notice(notice, warning_colour);
    // What this start's turn changed stands in the hint row until the first key.
    std::string merge_summary = book.turn_history.summary ? summary_text(*book.turn_history.summary) : "";
    while (!b.done) {
        set_status_line(hint_row(book.cur_page, merge_summary));
        merge_summary.clear();
        const KeyEvent k = wait_for_key();
        if (k.kind == KeyEvent::Kind::extended) {
            run_key(extended_keys, k.code, b);
        } else {
            run_key(plain_keys, k.code, b);
        }
    }
}

}  // namespace vexlor
