#pragma once
// The ship book: 500 ship slots, the hull table, and the operations that load, merge,
// show, edit and save them. There is one Book, owned by main.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "book/history_file.h"
#include "book/relations.h"
#include "book/ship_entry.h"
#include "book/turn_changes.h"
#include "book/turn_import.h"
#include "screen/window.h"
#include "system/atomic_file.h"

namespace vexlor {

struct hull_record {
    std::int16_t fuel_capacity = 0;
    std::int16_t hull_mass = 0;
    std::int16_t cargo_bays = 0;
    std::int16_t fighter_bays = 0;
    std::int16_t torpedo_bays = 0;
    std::int16_t beam_weapons = 0;
};

// Selects the constructor that reads no file and never saves: an empty book for tests,
// tools and benchmarks, filled by hand.
struct no_files_t {};
inline constexpr no_files_t no_files{};

class Book {
public:
    // Loads the database file, merges this turn's three files and reads the hull table.
    // A missing turn file or hull catalogue ends the program.
    Book(std::string db_path, std::string target_file, std::string shipxy_file, std::string ship_file);
    // The same for the book's file as the start found it (find_book_file), which the
    // Book then owns: it is read now and saved to at the end.
    Book(FileTarget book_file, std::string db_path, std::string target_file, std::string shipxy_file,
         std::string ship_file);
    explicit Book(no_files_t, std::string db_path = {});
    // Writes the 500 entries back to the database file (not for a no_files book).
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    // Loads the database file into `entry`, then merges the turn files.
    void ReadFileToBook();
    // Replaces the database file with the 500 entries; ends the program if it cannot.
    void WriteBookToFile();
    // "This book cannot be saved: <reason>. Notes typed now will be lost." when the save
    // at the end evidently cannot succeed (a read-only disk, a book or directory that may
    // not be written); "" otherwise, and for a book with no file.
    std::string save_warning() const;

    // Page view: draw the current page; go a page back (-1), on (+1) or redraw it (0);
    // move cur_line (-20: line 20, 0: line 1, else by `step`); move the bar from
    // `old_line` to `new_line`; show the notes of cur_line on the notes row.
    void ShowPage();
    void TurnPage(int direction);
    void Change(int step);
    void hilite(int new_line, int old_line);
    void UpdateNotes();

    // Lets the user type the note of `line` on the current page.
    void Entry(int line);
    // Forgets the ship of `line` on the current page: its slot becomes an empty
    // ship_entry{}, which the save writes as 100 zero bytes; draws nothing.
    void Clear(int line);

    // The detail window of the ship on `line`, open until the next key.
    void Info(int line);

    // Same as mywindow.
    void my_window(int left, int top, int right, int bottom, box_type style, int attribute);

    // The slot shown on `line` (1..20) of the current page.
    ship_entry& entry_on_line(int line);
    // The hull name of `hull`, or a short placeholder ("hull 200") for a number with no slot.
    std::string hull_label(std::int16_t hull) const;
    // The hull figures of `hull`, or null for a number with no slot.
    const hull_record* hull_of(std::int16_t hull) const;

    std::int16_t cur_line = 1;
    std::string db_path;
    std::string target_file;
    std::string shipxy_file;
    std::string ship_file;
    std::int16_t cur_page = 1;
    char hull_name[hull_slots][40] = {};
    std::array<hull_record, hull_slots> hull_spec{};
    EntryTable entry{};
    // Which of this turn's files refreshed each slot (filled by the merge).
    TurnSources turn_sources{};
    // What each slot held before the merge: what the merge summary and its filters
    // compare with. Empty (nothing held) in a book made without files.
    SlotsBefore before_merge{};
    // The turn history beside the book, once open_history has read it.
    TurnHistory turn_history;
    // The race Vexlor was started for (1..11): its ships are the player's own. 0 in a
    // book made without one, which then holds no own ship.
    int race = 0;
    // The player's relations to the other races (vexlor.rel beside the book).
    Relations relations;
    // Whose files gave each slot this turn: the player's own (0) or an ally's.
    SourceRaces source_races{};
    // What the start has to tell the player once, in order: a relations file that could
    // not be used, ally files read only in part.
    std::vector<std::string> start_notices;

private:
    void load_hull_table();
    // The book's file: where it was read from and where it is saved.
    FileTarget file_{};
    bool save_at_end_ = true;
};

}  // namespace vexlor
