// The only file that knows curses: it shows the console's cells and turns the
// terminal's keys into the program's key codes.

#include "screen/curses_terminal.h"

// The console's own operations share names with curses macros (getch): keep curses to
// its functions.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/stop_signals.h"

namespace vexlor {
namespace {

// PC colour numbers (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey) to curses colour numbers.
constexpr std::array<short, 8> curses_colour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

struct KeyBinding {
    int curses_key;
    std::uint8_t scan_code;
};

// Terminal keys that the console reports as extended keys, with their PC scan codes.
constexpr KeyBinding extended_keys[] = {
    {KEY_UP, scan::up},     {KEY_DOWN, scan::down}, {KEY_LEFT, scan::left},   {KEY_RIGHT, scan::right},
    {KEY_HOME, scan::home}, {KEY_END, scan::end},   {KEY_PPAGE, scan::page_up}, {KEY_NPAGE, scan::page_down},
    {KEY_IC, scan::insert}, {KEY_DC, scan::del},    {KEY_F(1), scan::f1},     {KEY_F(2), scan::f2},
    {KEY_F(3), scan::f3},   {KEY_F(4), scan::f4},   {KEY_F(5), scan::f5},     {KEY_F(6), scan::f6},
    {KEY_F(7), scan::f7},   {KEY_F(8), scan::f8},   {KEY_F(9), scan::f9},     {KEY_F(10), scan::f10},
};

// A typed Unicode character as a code page 437 code, or -1 if the page has none.
int cp437_of(wint_t ch) {
    for (int code = 1; code < 256; ++code) {
        if (cp437_to_unicode(static_cast<std::uint8_t>(code)) == static_cast<char32_t>(ch)) return code;
    }
    return -1;
}

bool input_gone() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) < 0) return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::array<std::uint8_t, screen_bytes> erased_cells() {
    std::array<std::uint8_t, screen_bytes> cells{};
    for (std::size_t at = 0; at < cells.size(); at += 2) {
        cells[at] = ' ';
        cells[at + 1] = plain_colour;
    }
    return cells;
}

class CursesTerminal : public Terminal {
public:
    bool open();
    void present(const ScreenState& screen) override;
    KeyEvent read_key(const ScreenState& screen) override;
    void shutdown() override;
    ~CursesTerminal() override { shutdown(); }

private:
    void setup_colours();
    void style_of(std::uint8_t attribute, attr_t& attrs, short& pair) const;
    void draw_row(const ScreenState& screen, int row);
    void draw_status_line(const std::string& text);
    void show_too_small();
    void resized(const ScreenState& screen);

    SCREEN* curses_ = nullptr;
    bool active_ = false;
    int colours_ = 0;  // 16, 8, or 0 for a terminal without colours
    bool too_small_ = false;
    bool shown_valid_ = false;
    std::array<std::uint8_t, screen_bytes> shown_{};
    std::string shown_status_;  // the status line as last drawn below the screen
    // The character and attribute handed to curses for each cell (blanks as ' '), which
    // is what the terminal shows once refreshed.
    std::array<std::uint8_t, screen_bytes> drawn_ = erased_cells();
};

bool CursesTerminal::open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("vexlor: standard input and output must be a terminal\n", stderr);
        return false;
    }
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    // Before curses changes the line modes: they are the ones to put back.
    catch_stop_signals();
    curses_ = newterm(nullptr, stdout, stdin);
    if (!curses_) {
        std::fputs("vexlor: cannot use this terminal (check TERM)\n", stderr);
        return false;
    }
    active_ = true;
    set_escdelay(25);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    idlok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    wtimeout(stdscr, 250);
    setup_colours();
    too_small_ = LINES < screen_rows || COLS < screen_cols;
    return true;
}

void CursesTerminal::setup_colours() {
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
        colours_ = 16;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg)
                init_pair(static_cast<short>(1 + bg * 16 + fg),
                          static_cast<short>(curses_colour[fg & 7] + (fg >= 8 ? 8 : 0)), curses_colour[bg]);
    } else if (COLOR_PAIRS >= 64) {
        // 63 pairs to spare: every foreground that differs from its background. Text in
        // its own background colour is invisible anyway and is drawn as blanks.
        colours_ = 8;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 8; ++fg)
                if (fg != bg) init_pair(static_cast<short>(bg * 8 + fg), curses_colour[fg], curses_colour[bg]);
    }
}

void CursesTerminal::style_of(std::uint8_t attribute, attr_t& attrs, short& pair) const {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;  // bit 7 (blink) is ignored
    attrs = A_NORMAL;
    pair = 0;
    if (colours_ == 16) {
        pair = static_cast<short>(1 + bg * 16 + fg);
    } else if (colours_ == 8) {
        const int base = fg & 7;
        pair = static_cast<short>(bg * 8 + (base != bg ? base : (bg + 1) % 8));
        if (fg >= 8) attrs |= A_BOLD;
    } else {
        if (bg != 0) attrs |= A_REVERSE;  // keeps the bar and the input field visible
        if (fg >= 8) attrs |= A_BOLD;
    }
}

// A blank shows nothing but its background, so its foreground is free; the choice only
// changes how much is sent. Right after a cell that is sent anyway, a blank takes that
// cell's colours, so the run goes on without a colour change. Otherwise it keeps what
// the terminal already shows there, so nothing needs sending at all.
struct BlankChoice {
    std::uint8_t before;       // the cell to the left, as chosen
    bool before_sent;          // whether that cell differs from what the terminal shows
    bool blank_there;          // whether the terminal shows a blank here
    std::uint8_t on_terminal;  // and in which attribute
};

std::uint8_t blank_attribute(std::uint8_t attribute, const BlankChoice& c) {
    const auto same_background = [attribute](std::uint8_t other) { return ((attribute ^ other) & 0x70) == 0; };
    if (c.before_sent && same_background(c.before)) return c.before;
    if (c.blank_there && same_background(c.on_terminal)) return c.on_terminal;
    if (same_background(c.before)) return c.before;
    return attribute;
}

void CursesTerminal::draw_row(const ScreenState& screen, int row) {
    std::array<cchar_t, screen_cols> cells{};
    BlankChoice choice{plain_colour, false, false, plain_colour};
    for (int col = 0; col < screen_cols; ++col) {
        const std::size_t at = cell_offset(col + 1, row + 1);
        std::uint8_t attribute = screen.cells[at + 1];
        const bool invisible = colours_ == 8 && (attribute & 7) == ((attribute >> 4) & 7);
        const char32_t glyph = invisible ? U' ' : cp437_to_unicode(screen.cells[at]);
        const std::uint8_t ch = glyph == U' ' ? ' ' : screen.cells[at];
        choice.blank_there = drawn_[at] == ' ';
        choice.on_terminal = drawn_[at + 1];
        if (ch == ' ') attribute = blank_attribute(attribute, choice);
        choice.before_sent = drawn_[at] != ch || drawn_[at + 1] != attribute;
        choice.before = attribute;
        drawn_[at] = ch;
        drawn_[at + 1] = attribute;
        attr_t attrs;
        short pair;
        style_of(attribute, attrs, pair);
        const wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
        setcchar(&cells[static_cast<std::size_t>(col)], text, attrs, pair, nullptr);
    }
    mvwadd_wchnstr(stdscr, row, 0, cells.data(), screen_cols);
}

// The status line goes on the terminal's row below the screen, when it has one, in the
// frame's light grey on black; the rest of that row is blank.
void CursesTerminal::draw_status_line(const std::string& text) {
    std::array<cchar_t, screen_cols> cells{};
    attr_t attrs;
    short pair;
    style_of(plain_colour, attrs, pair);
    for (std::size_t col = 0; col < cells.size(); ++col) {
        const char32_t glyph = col < text.size() ? cp437_to_unicode(static_cast<std::uint8_t>(text[col])) : U' ';
        const wchar_t shown[2] = {static_cast<wchar_t>(glyph), L'\0'};
        setcchar(&cells[col], shown, attrs, pair, nullptr);
    }
    mvwadd_wchnstr(stdscr, screen_rows, 0, cells.data(), screen_cols);
    shown_status_ = text;
}

void CursesTerminal::show_too_small() {
    werase(stdscr);
    mvwaddstr(stdscr, 0, 0, "Vexlor needs a terminal of at least 80 x 25.");
    mvwaddstr(stdscr, 1, 0, "Please make this one larger.");
    curs_set(0);
    wrefresh(stdscr);
}

void CursesTerminal::present(const ScreenState& screen) {
    // Once a stop is asked for, nothing more is drawn: the program is on its way out.
    if (!active_ || stop_requested()) return;
    const TerminalOutput output;
    if (too_small_) {
        show_too_small();
        return;
    }
    for (int row = 0; row < screen_rows; ++row) {
        const std::size_t at = cell_offset(1, row + 1);
        if (shown_valid_ && std::memcmp(&shown_[at], &screen.cells[at], screen_cols * 2) == 0) continue;
        draw_row(screen, row);
    }
    const bool row_below = LINES > screen_rows;
    if (row_below && (!shown_valid_ || shown_status_ != screen.status_line)) draw_status_line(screen.status_line);
    shown_ = screen.cells;
    shown_valid_ = true;
    wmove(stdscr, screen.cursor_row - 1, screen.cursor_col - 1);
    curs_set(screen.cursor_type == no_cursor ? 0 : 1);
    wrefresh(stdscr);
}

void CursesTerminal::resized(const ScreenState& screen) {
    too_small_ = LINES < screen_rows || COLS < screen_cols;
    werase(stdscr);
    shown_valid_ = false;
    drawn_ = erased_cells();
    clearok(stdscr, TRUE);
    present(screen);
}

KeyEvent CursesTerminal::read_key(const ScreenState& screen) {
    for (;;) {
        if (stop_requested()) return {KeyEvent::Kind::closed, 0};
        wint_t ch = 0;
        const int got = wget_wch(stdscr, &ch);
        if (stop_requested()) return {KeyEvent::Kind::closed, 0};
        if (got == ERR) {
            if (input_gone()) return {KeyEvent::Kind::closed, 0};
            continue;
        }
        if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
            resized(screen);
            continue;
        }
        if (too_small_) continue;  // nothing is shown, so keys would act blindly
        if (got == KEY_CODE_YES) {
            if (ch == KEY_BACKSPACE) return {KeyEvent::Kind::plain, key::backspace};
            if (ch == KEY_ENTER) return {KeyEvent::Kind::plain, key::enter};
            for (const KeyBinding& key : extended_keys)
                if (static_cast<int>(ch) == key.curses_key) return {KeyEvent::Kind::extended, key.scan_code};
            continue;  // a key the program has no code for
        }
        if (ch == 127) return {KeyEvent::Kind::plain, key::backspace};
        // Ctrl-@ (a NUL byte) is an extended key on a PC keyboard. As a plain 0 it would
        // announce an extended key and make the next key its scan code.
        if (ch == 0) return {KeyEvent::Kind::extended, scan::ctrl_at};
        if (ch < 128) return {KeyEvent::Kind::plain, static_cast<std::uint8_t>(ch)};
        const int code = cp437_of(ch);
        if (code > 0) return {KeyEvent::Kind::plain, static_cast<std::uint8_t>(code)};
    }
}

void CursesTerminal::shutdown() {
    if (!active_) return;
    active_ = false;
    const TerminalOutput output;
    curs_set(1);
    endwin();
    delscreen(curses_);
    curses_ = nullptr;
}

}  // namespace

std::unique_ptr<Terminal> make_curses_terminal() {
    auto terminal = std::make_unique<CursesTerminal>();
    if (!terminal->open()) return nullptr;
    return terminal;
}

}  // namespace vexlor
