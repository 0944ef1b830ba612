// Random sessions on the demo game: thousands of seeded key sequences through the real
// key loop (moves, pages, notes with any bytes, kills, every pop-up opened and closed,
// keys that do nothing). After every key the bar stands where a model of the keys says,
// the screen outside an open pop-up is what a fresh redraw of the page shows, and after
// Escape the database file holds exactly the notes typed and the kills made.
//
// A failure names its seed; the sequence can be replayed with that seed alone.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "book/book.h"
#include "book/database_file.h"
#include "system/dirs.h"
#include "book/records.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "screen/terminal.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"
#include "tools/demo_game.h"

namespace vexlor {
namespace {

using testing::read_bytes;
using testing::TempDir;

struct Rect {
    int left, top, right, bottom;
    bool holds(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};

const std::vector<Rect> no_popup = {};
const std::vector<Rect> detail_window = {{8, 3, 38, 24}, {40, 6, 76, 18}};
const std::vector<Rect> race_prompt = {{27, 9, 53, 13}};
const std::vector<Rect> fleet_box = {{18, 1, 62, 24}};
const std::vector<Rect> help_box = {{24, 7, 54, 19}};
const std::vector<Rect> notice_box = {{1, 11, 80, 13}};
const std::vector<Rect> notes_input = {{1, 25, 80, 25}};

// One key of the script and what must hold when the program asks for it.
struct ScriptKey {
    KeyEvent key;
    bool at_loop = false;            // read by the key loop itself, not by a pop-up
    const std::vector<Rect>* open = &no_popup;  // what may differ from a fresh redraw
    int page = 0, line = 0;          // where the bar must stand
};

KeyEvent plain_key(int code) { return {KeyEvent::Kind::plain, static_cast<std::uint8_t>(code)}; }
KeyEvent extended_key(int code) { return {KeyEvent::Kind::extended, static_cast<std::uint8_t>(code)}; }

// The book as the keys should leave it, and where the bar should be.
struct Model {
    EntryTable entries;
    int page = 1, line = 1;

    ship_entry& current() { return entries[static_cast<std::size_t>((page - 1) * 20 + line - 1)]; }
};

// Builds one random session: the keys, each with what must hold when it is read, and
// the model of the book after them.
class SessionWriter {
public:
    SessionWriter(std::uint32_t seed, const EntryTable& start) : random_(seed) { model_.entries = start; }

    std::deque<ScriptKey> write(int keys) {
        for (int i = 0; i < keys; ++i) one_command();
        at_loop(plain_key(key::escape));  // Escape
        return std::move(script_);
    }
    const Model& model() const { return model_; }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    void at_loop(KeyEvent key) { script_.push_back({key, true, &no_popup, model_.page, model_.line}); }
    void in_popup(KeyEvent key, const std::vector<Rect>& open) { script_.push_back({key, false, &open, model_.page, model_.line}); }
    // Any key, ordinary or extended, closes a window that waits for one.
    void closing_key(const std::vector<Rect>& open) {
        in_popup(pick(0, 3) == 0 ? extended_key(pick(59, 83)) : plain_key(pick(1, 255)), open);
    }

    void one_command() {
        switch (pick(0, 15)) {
        case 0: case 1: case 2: at_loop(extended_key(scan::down)); move(+1); break;
        case 3: case 4: at_loop(extended_key(scan::up)); move(-1); break;
        case 5: at_loop(extended_key(scan::page_down)); model_.page = std::min(model_.page + 1, 25); break;
        case 6: at_loop(extended_key(scan::page_up)); model_.page = std::max(model_.page - 1, 1); break;
        case 7: type_note(); break;
        case 8: at_loop(extended_key(scan::del)); model_.current() = ship_entry{}; break;
        case 9:
            at_loop(plain_key(key::enter));
            if (model_.current().heading != 0) closing_key(detail_window);
            break;
        case 10: fleet_summary(); break;
        case 11: at_loop(plain_key(pick(0, 1) ? 'P' : 'p')); closing_key(notice_box); break;
        case 12: at_loop(plain_key(pick(0, 1) ? 'W' : 'w')); closing_key(notice_box); break;
        case 13: at_loop(extended_key(scan::f1)); closing_key(help_box); break;
        default: do_nothing_key(); break;
        }
    }

    void move(int step) {
        model_.line += step;
        if (model_.line > 20) model_.line = 1, model_.page = std::min(model_.page + 1, 25);
        if (model_.line < 1) model_.line = 20, model_.page = std::max(model_.page - 1, 1);
    }

    // Any bytes but Enter; Backspace and Left take the last one back; at most 58 stay.
    void type_note() {
        at_loop(plain_key(pick(0, 1) ? 'N' : 'n'));
        std::string typed;
        for (int n = pick(0, 70); n > 0; --n) {
            if (pick(0, 9) == 0) {
                const int scan_code = pick(0, 1) ? scan::left : pick(59, 83);
                in_popup(extended_key(scan_code), notes_input);
                if (scan_code == scan::left && !typed.empty()) typed.pop_back();
                continue;
            }
            int code = pick(1, 255);
            if (code == 13) code = 8;
            in_popup(plain_key(code), notes_input);
            if (code == 8) {
                if (!typed.empty()) typed.pop_back();
            } else if (typed.size() < 58) {
                typed += static_cast<char>(code);
            }
        }
        in_popup(plain_key(key::enter), notes_input);
        char* notes = model_.current().notes;
        std::memcpy(notes, typed.data(), typed.size());
        notes[typed.size()] = '\0';
    }

    // Keys that name no race are passed over until one does.
    void fleet_summary() {
        at_loop(plain_key(pick(0, 1) ? 'S' : 's'));
        for (int n = pick(0, 3); n > 0; --n) in_popup(plain_key(pick(0, 1) ? 'c' : 'z'), race_prompt);
        const char races[] = "123456789ab";
        in_popup(plain_key(races[pick(0, 10)]), race_prompt);
        closing_key(fleet_box);
    }

    void do_nothing_key() {
        static constexpr int plain_codes[] = {'x', 'k', ' ', '0', 9, 8, 200, 255, 127};
        static constexpr int scan_codes[] = {scan::left, scan::right, scan::insert, scan::f2};
        if (pick(0, 1)) {
            at_loop(plain_key(plain_codes[pick(0, 8)]));
        } else {
            at_loop(extended_key(scan_codes[pick(0, 3)]));
        }
    }

    std::mt19937 random_;
    Model model_;
    std::deque<ScriptKey> script_;
};

// Two cells look alike when they show the same glyph in the same colours; a blank shows
// only its background, so its foreground does not count.
bool looks_alike(const std::uint8_t* a, const std::uint8_t* b) {
    if (a[0] != b[0]) return false;
    if (a[0] == ' ') return (a[1] & 0xF0) == (b[1] & 0xF0);
    return a[1] == b[1];
}

// Checks, each time the program waits for a key, what the script's entry for that key
// says must hold; the scripted terminal hands out the keys themselves.
class SessionChecker {
public:
    SessionChecker(Book& book, std::deque<ScriptKey> script, HeadlessTerminal& terminal)
        : book_(book), script_(std::move(script)), terminal_(terminal) {
        for (const ScriptKey& next : script_) terminal.key(next.key);
        terminal.at_key = [this](const ScreenState& screen) { check(screen); };
    }
    ~SessionChecker() { terminal_.at_key = nullptr; }
    SessionChecker(const SessionChecker&) = delete;  // the hook holds `this`
    SessionChecker& operator=(const SessionChecker&) = delete;

    bool all_read() const { return script_.empty(); }
    const std::string& failure() const { return failure_; }

private:
    void check(const ScreenState& screen) {
        if (script_.empty()) {
            fail("the program asked for a key after the script's end");
            return;
        }
        const ScriptKey next = script_.front();
        script_.pop_front();
        ++read_;
        if (!failure_.empty()) return;
        if (next.at_loop && (book_.cur_page != next.page || book_.cur_line != next.line)) {
            fail("bar at page " + std::to_string(book_.cur_page) + " line " + std::to_string(book_.cur_line) +
                 ", expected page " + std::to_string(next.page) + " line " + std::to_string(next.line));
        }
        compare_with_redraw(screen, *next.open);
    }

    void fail(const std::string& what) {
        if (failure_.empty()) failure_ = "before key " + std::to_string(read_) + ": " + what;
    }

    // Draws the page afresh as the loop shows it (page, notes of the bar's line, bar),
    // compares it with what is on the screen outside `open`, then puts everything back.
    void compare_with_redraw(const ScreenState& screen, const std::vector<Rect>& open) {
        const ScreenState shown = screen;
        book_.TurnPage(0);
        book_.UpdateNotes();
        book_.hilite(book_.cur_line, book_.cur_line);
        const ScreenState redrawn = screen_state();
        puttext(1, 1, screen_cols, screen_rows, shown.cells.data());
        gotoxy(shown.cursor_col, shown.cursor_row);
        textattr(shown.attribute);
        constexpr std::size_t row_bytes = screen_cols * 2;
        for (int row = 1; row <= screen_rows; ++row) {
            const std::size_t row_at = cell_offset(1, row);
            if (std::memcmp(&shown.cells[row_at], &redrawn.cells[row_at], row_bytes) == 0) continue;
            for (int col = 1; col <= screen_cols; ++col) {
                if (std::any_of(open.begin(), open.end(), [&](const Rect& r) { return r.holds(col, row); })) continue;
                const std::size_t at = cell_offset(col, row);
                if (!looks_alike(&shown.cells[at], &redrawn.cells[at])) {
                    std::ostringstream where;
                    where << "cell (" << col << ", " << row << ") shows " << int(shown.cells[at]) << "/0x" << std::hex
                          << int(shown.cells[at + 1]) << std::dec << ", a fresh redraw " << int(redrawn.cells[at])
                          << "/0x" << std::hex << int(redrawn.cells[at + 1]);
                    fail(where.str());
                    return;
                }
            }
        }
    }

    Book& book_;
    std::deque<ScriptKey> script_;
    HeadlessTerminal& terminal_;
    int read_ = 0;
    std::string failure_;
};

class RandomSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_dir_ = current_directory();
        ASSERT_TRUE(fixtures::write_demo_host(host_.path()));
        ASSERT_TRUE(fixtures::write_demo_turn(game(), 1));
        ASSERT_EQ(chdir(game().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(saved_dir_.c_str()), 0); }

    std::string game() const { return host_.file("game1"); }
    std::string db() const { return game() + "/vexlor.dbf"; }

    // Runs one session on a fresh book; returns what went wrong, or "".
    std::string run_session(std::uint32_t seed, int keys) {
        unlink(db().c_str());
        testing::CapturedPrinter printer;
        auto book = std::make_unique<Book>(db(), "target5.dat", "shipxy5.dat", "ship5.dat");
        SessionWriter writer(seed, book->entry);
        std::deque<ScriptKey> script = writer.write(keys);
        const SessionChecker checker(*book, std::move(script), use_headless_terminal());
        browse(*book);
        if (!checker.failure().empty()) return checker.failure();
        if (!checker.all_read()) return "the key loop ended before the script did";
        book.reset();
        return compare_database(writer.model());
    }

    // Every slot: killed slots all zero but for a note typed later, the others as the
    // merge left them; notes as last typed.
    std::string compare_database(const Model& model) {
        const std::vector<std::uint8_t> bytes = read_bytes(db());
        if (bytes.size() != database_bytes) return "database file of " + std::to_string(bytes.size()) + " bytes";
        for (std::size_t k = 0; k < model.entries.size(); ++k) {
            ship_entry stored;
            decode_entry(stored, &bytes[k * ship_entry_bytes]);
            const ship_entry& expected = model.entries[k];
            if (text_of(stored.notes) != text_of(expected.notes)) return "slot " + std::to_string(k) + ": notes differ";
            std::uint8_t a[ship_entry_bytes], b[ship_entry_bytes];
            encode_entry(stored, a);
            encode_entry(expected, b);
            if (std::memcmp(a, b, 40) != 0) return "slot " + std::to_string(k) + ": ship data differ";
        }
        return "";
    }

    TempDir host_;
    testing::DirsFor dirs_{host_.path(), host_.file("game1")};
    std::string saved_dir_;
};

// 2,000 sessions of 30 commands, in shards that can run side by side.
constexpr std::uint32_t first_seed = 20260;
constexpr int sessions_per_shard = 250;
constexpr int shards = 8;

class RandomSessions : public RandomSessionTest, public ::testing::WithParamInterface<int> {};

TEST_P(RandomSessions, KeepScreenBarAndBookRight) {
    const std::uint32_t from = first_seed + static_cast<std::uint32_t>(GetParam() * sessions_per_shard);
    for (std::uint32_t seed = from; seed < from + sessions_per_shard; ++seed) {
        const std::string failure = run_session(seed, 30);
        ASSERT_EQ(failure, "") << "seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomSessions, ::testing::Range(0, shards));

}  // namespace
}  // namespace vexlor
