// Vexlor's entry point: the command line, the two directories, start-up checks, the
// browser, and the shut-down that writes the book back.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/key_loop.h"
#include "app/options.h"
#include "book/race_files.h"
#include "book/allies.h"
#include "book/book.h"
#include "system/atomic_file.h"
#include "system/book_lock.h"
#include "system/dirs.h"
#include "book/history_file.h"
#include "system/input_file.h"
#include "system/leftovers.h"
#include "reports/list_file.h"
#include "screen/console.h"
#include "system/quit.h"
#include "system/stop_signals.h"
#include "screen/curses_terminal.h"
#include "screen/palette.h"

namespace vexlor {
namespace {

constexpr const char* usage_lines =
    "Usage   -->  Vexlor gamedir your_race\n"
    "Example -->  Vexlor game1 5 \n";

// A plain pointer, not a static owner: a failure exit must never run the Book's
// destructor, which would write the book back.
Book* the_book = nullptr;

// Destroying the Book writes the database file.
void close_book() {
    delete the_book;
    the_book = nullptr;
}

// Makes the start directory current again and ends the program with `status`, writing
// `message` (may be null) on standard output as quit_program does.
[[noreturn]] void leave(int status, const char* message = nullptr) {
    if (chdir(old_dir.c_str()) != 0) {
        // Nothing to be done: the program is ending and prints its own message.
    }
    quit_program(status, message);
}

// The terminal went away or the program was asked to stop: end as Escape would, so a
// closed terminal never loses the session's notes.
void save_and_quit() {
    close_book();
    leave(0);
}

// The start-up checks and messages of both ways to run, in their order, on a command
// line of the form "PROGRAM GAMEDIR RACE" (argv[0] stands for the program). Ends the
// program on any failure; else the game directory is current, the book's lock held and
// the Book made (the turn files merged), and it is returned.
Book* open_book(int argc, char** argv) {
    old_dir = current_directory();
    // A directory whose full path cannot be had is no directory to work in: every path
    // the program opens is built on the two full paths.
    const bool entered = !old_dir.empty() && argc >= 2 && chdir(argv[1]) == 0;
    if (entered) new_dir = current_directory();
    if (!entered || new_dir.empty()) {
        quit_program(1, (std::string("error no such directory\n") + usage_lines).c_str());
    }
    const std::string db_path = new_dir + "/vexlor.dbf";
    if (argc != 3) leave(1, usage_lines);
    const auto files = race_files_for(argv[2][0]);
    if (!files) leave(1, (std::string("Error use correct player (1-b)\n") + usage_lines).c_str());
    _setcursortype(no_cursor);
    if (!open_for_reading(files->target_file)) {
        _setcursortype(normal_cursor);
        leave(1, ("Cannot find " + files->target_file + " \n").c_str());
    }
    // The book's file is found once, here: the file locked, read and saved to is that
    // one, wherever the book's name leads later in the session. A name that leads to no
    // book is told by the Book's own start, after the lock.
    FileTarget book_file;
    const bool found = resolve_target(db_path, ReplaceRule::book, book_file) == nullptr;
    // One Vexlor per book: a second one would lose the first one's notes at its end. The
    // lock is held until the process ends.
    static const BookLock lock = lock_book(db_path, found ? &book_file : nullptr);
    if (!lock.held()) {
        _setcursortype(normal_cursor);
        warn(lock.refusal);
        leave(1);
    }
    the_book = found ? new Book(book_file, db_path, files->target_file, files->shipxy_file, files->ship_file)
                     : new Book(db_path, files->target_file, files->shipxy_file, files->ship_file);
    the_book->race = files->race;
    take_in_allies(*the_book);
    // What killed saves left, in every directory a save writes into: the game directory
    // and the directory of the book's own file.
    remove_leftovers(book_file.given_dir);
    remove_leftovers(book_file.dir);
    open_history(*the_book);
    return the_book;
}

// "vexlor GAMEDIR RACE": the browser on the terminal until Escape.
[[noreturn]] void browse_book(int argc, char** argv) {
    set_terminal_factory(make_curses_terminal);
    set_input_closed_handler(save_and_quit);
    browse(*open_book(argc, argv));
    close_book();
    textattr(plain_colour);
    clrscr();
    _setcursortype(normal_cursor);
    leave(0);
}

// "vexlor --write GAMEDIR RACE": a start, W and Escape without a terminal, for scripts.
// The book is saved even when a file cannot be written, as Escape after a failed W
// saves it; W's message then goes to standard error and the program ends with status 1.
// Silent when all went well.
[[noreturn]] void write_files(int argc, char** argv) {
    const Book& book = *open_book(argc, argv);
    // Without a screen, a history file that could not be used is told on standard error.
    if (!book.turn_history.notice.empty()) warn(book.turn_history.notice);
    for (const std::string& notice : book.start_notices) warn(notice);
    const WriteOutcome outcome = write_game_files(book);
    close_book();
    if (!outcome.written) warn(outcome.message);
    leave(outcome.written ? 0 : 1);
}

int run(int argc, char** argv) {
    ignore_file_size_signal();
    // The options end the program before the directories or the terminal are touched.
    switch (mode_of(argc, argv)) {
    case Mode::help:
        quit_program(0, help_text().c_str());
    case Mode::version:
        quit_program(0, version_text().c_str());
    case Mode::write:
        write_files(argc - 1, argv + 1);  // "--write" takes the program's place
    case Mode::browse:
        browse_book(argc, argv);
    }
    return 1;  // not reached: every mode ends the program
}

}  // namespace
}  // namespace vexlor

int main(int argc, char** argv) { return vexlor::run(argc, argv); }
