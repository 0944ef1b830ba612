// A fuzzed database drawn on every screen: all 25 pages, the bar and the notes row of
// every ship, the detail window and the intercept planner of every ship, the summary of
// every race, the printed list, and the star map moved, zoomed and switched through on
// 80 x 25 and on a larger terminal. Nothing may land outside its column or its window, and a pop-up must
// leave the screen as it found it.
//
// Input: a sparse database file, as a run of (slot: 2 bytes, record: 100 bytes) pieces;
// each record goes into that slot (modulo 500) of an otherwise empty 50,000-byte file,
// which is then loaded the way the Book loads it.

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "book/database_file.h"
#include "system/dirs.h"
#include "book/hull_table.h"
#include "book/intercept.h"
#include "views/page_view.h"
#include "fuzz/fuzz_support.h"
#include "reports/saveit.h"
#include "reports/ship_list.h"
#include "views/intercept_popup.h"
#include "views/map_view.h"
#include "views/summary.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "system/printer.h"
#include "screen/terminal.h"
#include "tools/demo_game.h"

using namespace vexlor;
using vexlor::fuzz::check;

namespace {

using Cells = std::array<std::uint8_t, screen_bytes>;

std::uint8_t char_at(const Cells& cells, int col, int row) { return cells[cell_offset(col, row)]; }

struct Rect {
    int left, top, right, bottom;
    bool holds(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};


// At every key the program waits for: the cursor stands on the screen and the script
// has a key to give.
void check_key_wait(const ScreenState& screen, const HeadlessTerminal& terminal) {
    check(screen.cursor_col >= 1 && screen.cursor_col <= screen_cols && screen.cursor_row >= 1 &&
              screen.cursor_row <= screen_rows,
          "cursor off the screen");
    check(terminal.keys_left() > 0, "the program waited for a key the script does not have");
}

class CapturePort : public PrinterPort {
public:
    int status() override { return printer_ready; }
    std::string trouble() override { return {}; }
    int send(std::uint8_t byte) override {
        bytes.push_back(static_cast<char>(byte));
        return printer_ready;
    }
    PrintOutcome finish_job() override { return {}; }
    std::string bytes;
};

struct World {
    std::string dir;
    std::unique_ptr<Book> book;
    HeadlessTerminal* terminal = nullptr;
    CapturePort* printer = nullptr;
};

// A new directory for the host files, in memory where there is a memory file system:
// every detail window and the printed list read the star map again.
std::string scratch_directory() {
    for (const char* parent : {"/dev/shm", "/tmp"}) {
        std::string pattern = std::string(parent) + "/vexlor-fuzz-screens-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) return pattern;
    }
    check(false, "no scratch directory");
    return {};
}

// The scratch directory of this process, removed again when it ends normally.
const std::string& host_directory() {
    struct Scratch {
        std::string path;
        ~Scratch() { std::filesystem::remove_all(path); }
    };
    static const Scratch scratch{scratch_directory()};
    return scratch.path;
}

// The host directory with the demo game's hull catalogue and star map, the book with
// its hull table, and the probing terminal and printer.
World& world() {
    static World w = [] {
        World made;
        made.dir = host_directory();
        check(fixtures::write_demo_host(made.dir), "cannot write the demo host files");
        old_dir = made.dir;
        new_dir = made.dir;
        made.book = std::make_unique<Book>(no_files, made.dir + "/vexlor.dbf");  // W writes beside it
        std::FILE* hulls = std::fopen((made.dir + "/hullspec.dat").c_str(), "rb");
        check(hulls != nullptr, "no hull catalogue");
        read_hull_table(hulls, made.book->hull_name, made.book->hull_spec);
        std::fclose(hulls);
        auto terminal = std::make_unique<HeadlessTerminal>();
        made.terminal = terminal.get();
        made.terminal->at_key = [t = made.terminal](const ScreenState& screen) { check_key_wait(screen, *t); };
        set_terminal(std::move(terminal));
        auto printer = std::make_unique<CapturePort>();
        made.printer = printer.get();
        set_printer_port(std::move(printer));
        return made;
    }();
    return w;
}

// The cells of the page's frame and separators, and everything left and right of it,
// by their offsets: the page template's character there must stay. A field that ran
// past its column would overwrite one.
std::vector<std::size_t> page_frame_cells() {
    std::vector<std::size_t> cells;
    for (int row = 1; row <= 24; ++row) {
        for (int col = 1; col <= screen_cols; ++col) {
            const bool field = row >= 4 && row <= 23 && col != 4 && col != 10 && col != 23 && col != 55 && col < 78;
            if (!field || col <= 4) cells.push_back(cell_offset(col, row));
        }
    }
    for (int col = 1; col < notes_col; ++col) cells.push_back(cell_offset(col, notes_row));
    return cells;
}

void check_page_frame(const Cells& cells) {
    static const std::vector<std::size_t> frame = page_frame_cells();
    for (const std::size_t at : frame) {
        check(cells[at] == page_template[at], "a field ran onto the page frame");
    }
    for (int col = notes_col + notes_width; col <= screen_cols; ++col) {
        check(char_at(cells, col, notes_row) == ' ', "notes ran past their area");
    }
}

bool box_glyph(std::uint8_t c) {
    switch (c) {
    case 0xB3: case 0xB8: case 0xBE: case 0xBF: case 0xC0: case 0xC4: case 0xCD: case 0xD4: case 0xD5: case 0xD9: case 0xDA:
        return true;
    default:
        return false;
    }
}

// The windows a pop-up may draw in while it waits for a key, and the runs of cells
// (offset and length in bytes) outside all of them, which must stay as they were.
struct Popup {
    std::vector<Rect> windows;
    std::vector<std::pair<std::size_t, std::size_t>> outside;

    explicit Popup(std::vector<Rect> in) : windows(std::move(in)) {
        for (int row = 1; row <= screen_rows; ++row) {
            int col = 1;
            while (col <= screen_cols) {
                const int start = col;
                while (col <= screen_cols && !covered(col, row)) ++col;
                if (col > start) outside.emplace_back(cell_offset(start, row), static_cast<std::size_t>(col - start) * 2);
                while (col <= screen_cols && covered(col, row)) ++col;
            }
        }
    }
    bool covered(int col, int row) const {
        for (const Rect& w : windows) {
            if (w.holds(col, row)) return true;
        }
        return false;
    }
};

// While a pop-up is open: its windows' frames are whole, and every cell outside them
// is what the screen held before it opened.
void check_popup(const Cells& before, const Cells& now, const Popup& popup) {
    for (const Rect& w : popup.windows) {
        for (int col = w.left; col <= w.right; ++col) {
            check(box_glyph(char_at(now, col, w.top)) && box_glyph(char_at(now, col, w.bottom)), "window frame broken");
        }
        for (int row = w.top; row <= w.bottom; ++row) {
            check(box_glyph(char_at(now, w.left, row)) && box_glyph(char_at(now, w.right, row)), "window frame broken");
        }
    }
    for (const auto& [at, length] : popup.outside) {
        check(std::memcmp(now.data() + at, before.data() + at, length) == 0, "a pop-up drew outside its windows");
    }
}

// Runs `open` with `keys` scripted; `windows_at_key` are what may change while it waits
// for each key.
void check_popup_run(const std::vector<KeyEvent>& keys, const std::vector<const Popup*>& windows_at_key,
                     const std::function<void()>& open) {
    World& w = world();
    const Cells before = screen_state().cells;
    std::size_t key = 0;
    for (const KeyEvent& k : keys) w.terminal->key(k);
    const std::function<void(const ScreenState&)> plain_wait = w.terminal->at_key;
    w.terminal->at_key = [&](const ScreenState& screen) {
        plain_wait(screen);
        check(key < windows_at_key.size(), "a pop-up waited for more keys than it should");
        check_popup(before, screen.cells, *windows_at_key[key++]);
    };
    open();
    w.terminal->at_key = plain_wait;
    check(w.terminal->keys_left() == 0, "a pop-up did not take all its keys");
    check(std::memcmp(screen_state().cells.data(), before.data(), before.size()) == 0,
          "a pop-up did not put the screen back");
}

KeyEvent plain(std::uint8_t code) { return {KeyEvent::Kind::plain, code}; }
KeyEvent extended(std::uint8_t code) { return {KeyEvent::Kind::extended, code}; }

// The map at every key: all of the 80 x 25 cells see through to a backdrop of the
// terminal's size, whose last two rows are the ship's row (its colour across) and the
// legend; and Escape gives the screen back without a backdrop.
void check_map(Book& book, TerminalShape shape) {
    World& w = world();
    w.terminal->set_shape(shape);
    const Cells before = screen_state().cells;
    const std::vector<KeyEvent> keys = {
        extended(scan::right), extended(scan::up), plain(key::tab), plain('+'), plain('+'), extended(scan::left),
        extended(scan::down), extended(scan::shift_tab), plain('-'), plain('0'), plain('r'), plain('C'), plain('p'),
        plain(key::escape)};
    for (const KeyEvent& k : keys) w.terminal->key(k);
    const std::function<void(const ScreenState&)> plain_wait = w.terminal->at_key;
    w.terminal->at_key = [&](const ScreenState& screen) {
        plain_wait(screen);
        check(screen.backdrop && screen.backdrop->cols() == shape.cols && screen.backdrop->rows() == shape.rows,
              "the map's backdrop is not the terminal's size");
        for (std::size_t at = 0; at < screen.cells.size(); at += 2)
            check(screen.cells[at] == see_through_code && screen.cells[at + 1] == see_through_attr,
                  "a cell over the map does not see through");
        for (int col = 1; col <= shape.cols; ++col)
            check(screen.backdrop->at(col, shape.rows - 1).attr == 0x1B, "the ship's row is broken");
        check(screen.backdrop->at(1, shape.rows).code == 0x18, "the legend does not start with the arrows");
    };
    show_map(book, 1);
    w.terminal->at_key = plain_wait;
    w.terminal->set_shape({});
    check(w.terminal->keys_left() == 0, "the map did not take all its keys");
    check(!screen_state().backdrop, "the map left its backdrop");
    check(std::memcmp(screen_state().cells.data(), before.data(), before.size()) == 0,
          "the map did not put the screen back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    Book& book = *w.book;
    static std::array<std::uint8_t, database_bytes> file;
    file.fill(0);
    std::set<int> filled;
    for (std::size_t at = 0; at + 2 + ship_entry_bytes <= size; at += 2 + ship_entry_bytes) {
        const int slot = static_cast<std::uint16_t>(get_i16(data + at)) % book_slots;
        std::memcpy(&file[static_cast<std::size_t>(slot) * ship_entry_bytes], data + at + 2, ship_entry_bytes);
        filled.insert(slot);
    }
    book.entry = EntryTable{};
    {
        fuzz::InputFile db(file.data(), file.size());
        load_database(book.entry, db.get());
    }

    for (int page = 1; page <= page_count; ++page) {
        book.cur_page = static_cast<std::int16_t>(page);
        book.cur_line = 1;
        book.ShowPage();
        book.UpdateNotes();
        check_page_frame(screen_state().cells);
    }

    // Every ship's line under the bar with its notes, and its detail window.
    static const Popup detail_windows({{8, 3, 38, 24}, {40, 6, 76, 18}});
    int shown_page = 0;
    for (const int slot : filled) {
        const int page = slot / lines_per_page + 1;
        const int line = slot % lines_per_page + 1;
        if (page != shown_page) {
            book.cur_page = static_cast<std::int16_t>(page);
            book.ShowPage();
            shown_page = page;
        }
        book.cur_line = static_cast<std::int16_t>(line);
        book.hilite(line, line);
        book.UpdateNotes();
        check_page_frame(screen_state().cells);
        if (!listed(book.entry[static_cast<std::size_t>(slot)])) continue;  // opens no window
        check_popup_run({plain(' ')}, {&detail_windows}, [&] { book.Info(line); });
    }

    // The intercept planner of every ship or contact that has own ships to plan with;
    // race 5's ships are the player's (with the fuzzed seen flags: this turn's or not).
    book.race = 5;
    static const Popup intercept_window({{3, 2, 78, 24}});
    for (const int slot : filled) {
        if (plan_intercept(book, slot + 1).rows.empty()) continue;  // a notice instead
        check_popup_run({plain(' ')}, {&intercept_window}, [&] { show_intercept(book, slot + 1); });
    }

    static const Popup prompt({{27, 9, 53, 13}});
    static const Popup tally({{18, 1, 62, 24}});
    const char race_keys[] = "123456789ab";
    for (int race = 0; race < race_count; ++race) {
        check_popup_run({plain(static_cast<std::uint8_t>(race_keys[race])), plain(' ')}, {&prompt, &tally},
                        [&] { summary(book); });
    }

    w.printer->bytes.clear();
    std::size_t listed_ships = 0;
    PlanetTable planets;
    check(loadplanets(planets).both(), "demo star map missing");
    for (int slot = 0; slot < book_slots; ++slot) {
        if (!listed(book.entry[static_cast<std::size_t>(slot)])) continue;
        ++listed_ships;
        for (const ListPiece& piece : list_block(book, planets, slot)) {
            check(!piece.from_data || piece.text.size() <= 30, "a value in the list longer than its field");
        }
    }
    // The job is the list as W writes it; what became of it stays in a notice until a key.
    const std::string said = listed_ships == 0 ? std::string("Nothing to print: no ship in the list")
                                               : "Printed " + std::to_string(listed_ships) +
                                                     (listed_ships == 1 ? " ship ()" : " ships ()");
    const int notice_width = static_cast<int>(said.size()) + 4;
    const int notice_left = (screen_cols - notice_width) / 2 + 1;
    const Popup notice({{notice_left, 11, notice_left + notice_width - 1, 13}});
    check_popup_run({plain(' ')}, {&notice}, [&] { PrintData(book); });
    const std::string job = listed_ships == 0 ? std::string() : list_text_utf8(book, planets);
    check(w.printer->bytes == job, "the printed list is not the list W writes");

    book.race = static_cast<int>(size % 12);  // none, or any race's ships own
    check_map(book, {80, 25, true});
    check_map(book, {132, 43, size % 2 == 0});
    return 0;
}
