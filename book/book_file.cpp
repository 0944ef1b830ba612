// Construction and destruction of the Book: the database file in, the turn files merged,
// the hull table read; and the database file out at the end (book/database_file.cpp).

#include "book/book.h"
#include "book/database_file.h"
#include "system/dirs.h"
#include "book/hull_table.h"
#include "system/input_file.h"
#include "book/pages.h"
#include "book/records.h"
#include "book/turn_import.h"
#include "system/quit.h"
#include "system/key_path.h"

namespace vexlor {
namespace {

// Opens one of this turn's files in the game directory, or ends the program.
FilePtr open_turn_file(const std::string& name) {
    FilePtr file = open_for_reading(name);
    if (!file) {
        const std::string message = "Cannot find " + name + " \n";
        quit_program(1, message.c_str());
    }
    return file;
}

}  // namespace

Book::Book(std::string db, std::string target, std::string shipxy, std::string ship)
    : Book(FileTarget{}, std::move(db), std::move(target), std::move(shipxy), std::move(ship)) {}

Book::Book(FileTarget book_file, std::string db, std::string target, std::string shipxy, std::string ship)
    : db_path(std::move(db)), target_file(std::move(target)), shipxy_file(std::move(shipxy)),
      ship_file(std::move(ship)), file_(book_file) {
    ReadFileToBook();
    load_hull_table();
}

Book::Book(no_files_t, std::string db) : db_path(std::move(db)), save_at_end_(false) {}

Book::~Book() {
    if (save_at_end_) WriteBookToFile();
    close_target(file_);
}

void Book::ReadFileToBook() {
    if (file_.dir < 0) file_ = find_book_file(db_path);
    load_book_file(db_path, file_, entry);
    before_merge = slots_before(entry);
    clear_turn_flags(entry);
    turn_sources = TurnSources{};
    merge_targets(entry, open_turn_file(target_file).get(), &turn_sources);
    merge_own_ships(entry, open_turn_file(ship_file).get(), &turn_sources);
    merge_positions(entry, open_turn_file(shipxy_file).get(), &turn_sources);
}

void Book::WriteBookToFile() {
    // A book filled by hand is saved where its name leads now.
    if (file_.dir < 0) resolve_target(db_path, ReplaceRule::book, file_);
    save_book_file(file_, entry);
}

std::string Book::save_warning() const {
    const char* reason = why_unsaveable(file_);
    if (!reason) return {};
    return std::string("This book cannot be saved: ") + reason + ". Notes typed now will be lost.";
}

void Book::load_hull_table() {
    FilePtr file = open_for_reading(old_dir + "/hullspec.dat");
    if (!file) quit_program(1, "Cannot find hullspec.dat \n");
    read_hull_table(file.get(), hull_name, hull_spec);
}

VEXLOR_KEY_PATH ship_entry& Book::entry_on_line(int line) {
    const int slot = ship_on(cur_page, line) - 1;
    return entry[static_cast<std::size_t>(slot >= 0 && slot < book_slots ? slot : 0)];
}

std::string Book::hull_label(std::int16_t hull) const {
    if (names_hull(hull)) return std::string(text_of(hull_name[hull - 1]));
    return "hull " + std::to_string(hull);
}

const hull_record* Book::hull_of(std::int16_t hull) const {
    return names_hull(hull) ? &hull_spec[static_cast<std::size_t>(hull - 1)] : nullptr;
}

}  // namespace vexlor
