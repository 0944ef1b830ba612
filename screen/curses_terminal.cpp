// The only file that knows curses: it shows the console's cells and turns the
// terminal's keys into the program's key codes.

#include "screen/curses_terminal.h"

// The console's own operations share names with curses macros (getch): keep curses to
// its functions.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "screen/canvas.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "system/quit.h"
#include "system/stop_signals.h"

namespace vexlor {
namespace {

// Ctrl-Z from outside (SIGTSTP) and the return to the foreground (SIGCONT) are taken up
// by the key loop, which hands the terminal back before stopping and takes it again after.
volatile std::sig_atomic_t suspend_requested = 0;
volatile std::sig_atomic_t resumed = 0;

extern "C" void request_suspend(int) { suspend_requested = 1; }
extern "C" void note_resume(int) { resumed = 1; }

void catch_suspend_signals() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = request_suspend;
    sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = note_resume;
    sigaction(SIGCONT, &action, nullptr);
}

// Stops the process as a job-control shell expects (the whole job, by SIGTSTP), and
// returns once it is continued. In a job that no shell can continue (an orphaned process
// group) the system drops the signal and this returns at once.
void stop_this_job() {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    sigaction(SIGTSTP, &default_action, nullptr);
    kill(0, SIGTSTP);
    catch_suspend_signals();
}

constexpr int key_poll_ms = 250;     // how often a wait for a key looks at the signals
constexpr int escape_delay_ms = 25;  // how long an ESC waits for the rest of a sequence

// The scan code of an extended key that nothing binds: Alt chords, escape sequences that
// curses does not know, and terminal keys without a PC scan code. Like any key it closes
// a pop-up; the browser and the note field ignore it.
constexpr std::uint8_t unbound_scan_code = 0xFF;

// A character that the locale cannot decode: it types nothing.
constexpr wint_t no_character = 0xFFFD;

// Where the cell buffer's 25 rows go on a terminal of `lines` x `cols`.
struct Layout {
    bool fits = false;   // false: too small, only the request for a larger one is shown
    int hidden_top = 0;  // cell rows above the terminal's first row (1 on 24 rows)

    int terminal_row(int cell_row) const { return cell_row - hidden_top; }  // both from 0
};

// At exactly 24 rows the page frame's top edge, which carries no information, is left
// out; fewer rows or columns cannot show the screen.
Layout layout_for(int lines, int cols) {
    if (cols < screen_cols || lines < screen_rows - 1) return {};
    const int hidden = lines < screen_rows ? 1 : 0;
    return {true, hidden};
}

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
    {KEY_BTAB, scan::shift_tab},
};

bool input_gone() {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    if (poll(&fd, 1, 0) < 0) return false;
    return (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

// What a cleared terminal shows in every cell.
constexpr CanvasCell erased_cell{' ', plain_colour, 0};

std::array<CanvasCell, screen_cells> erased_cells() {
    std::array<CanvasCell, screen_cells> cells;
    cells.fill(erased_cell);
    return cells;
}

// The most of a very large terminal that a backdrop covers.
constexpr int widest_shape = 512, tallest_shape = 256;

class CursesTerminal : public Terminal {
public:
    struct BlankChoice;
    bool open();
    void present(const ScreenState& screen) override;
    KeyEvent read_key(const ScreenState& screen) override;
    void shutdown() override;
    TerminalShape shape() const override;
    ~CursesTerminal() override { shutdown(); }

private:
    void setup_colours();
    void style_of(std::uint8_t attribute, attr_t& attrs, short& pair) const;
    void set_glyph(cchar_t& cell, CanvasCell glyph, attr_t attrs, short pair) const;
    void prepare_cell(cchar_t& out, CanvasCell want, CanvasCell& drawn, BlankChoice& choice) const;
    void draw_row(const ScreenState& screen, int row);
    void present_over_backdrop(const ScreenState& screen);
    void leave_backdrop();
    void draw_status_line(const std::string& text);
    void place_cursor(const ScreenState& screen);
    void show_too_small();
    void repaint_all(const ScreenState& screen);
    void resized(const ScreenState& screen);
    void suspend(const ScreenState& screen);
    void take_signals(const ScreenState& screen);
    std::optional<KeyEvent> decode(int got, wint_t ch, const ScreenState& screen);
    std::optional<KeyEvent> decode_escape();
    bool drop_sequence();
    int next_input(wint_t& ch);
    void put_back(wint_t ch);
    void wait_at_most(int ms);

    SCREEN* curses_ = nullptr;
    bool active_ = false;
    bool utf8_ = true;  // false: an 8-bit locale, only ASCII and line drawing go out
    int timeout_ms_ = key_poll_ms;  // how long a read waits for input
    int colours_ = 0;   // 16, 8, or 0 for a terminal without colours
    Layout layout_{};
    bool shown_valid_ = false;
    std::array<std::uint8_t, screen_bytes> shown_{};
    std::string shown_status_;  // the status line as last drawn below the screen
    // The character and attribute handed to curses for each cell (blanks as ' '), which
    // is what the terminal shows once refreshed.
    std::array<CanvasCell, screen_cells> drawn_ = erased_cells();
    // The same over the whole terminal while a backdrop is shown (empty otherwise).
    std::vector<CanvasCell> wide_drawn_;
    bool backdrop_shown_ = false;
};

bool CursesTerminal::open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        warn("standard input and output must be a terminal");
        return false;
    }
    // The locale's character set is the terminal's: glyphs go out in UTF-8 only where the
    // locale says so. Any other set gets ASCII and the terminal's own line drawing, so no
    // byte that an 8-bit terminal takes for a control code (0x80 to 0x9F) is ever sent.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Before curses changes the line modes: they are the ones to put back.
    catch_stop_signals();
    curses_ = newterm(nullptr, stdout, stdin);
    if (!curses_) {
        warn("cannot use this terminal (check TERM)");
        return false;
    }
    active_ = true;
    catch_suspend_signals();
    set_escdelay(escape_delay_ms);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    idlok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    wait_at_most(key_poll_ms);
    setup_colours();
    layout_ = layout_for(LINES, COLS);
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
struct CursesTerminal::BlankChoice {
    std::uint8_t before;       // the cell to the left, as chosen
    bool before_sent;          // whether that cell differs from what the terminal shows
    bool blank_there;          // whether the terminal shows a blank here
    std::uint8_t on_terminal;  // and in which attribute
};

std::uint8_t blank_attribute(std::uint8_t attribute, const CursesTerminal::BlankChoice& c) {
    const auto same_background = [attribute](std::uint8_t other) { return ((attribute ^ other) & 0x70) == 0; };
    if (c.before_sent && same_background(c.before)) return c.before;
    if (c.blank_there && same_background(c.on_terminal)) return c.on_terminal;
    if (same_background(c.before)) return c.before;
    return attribute;
}

// One cell's glyph: its Unicode character, or in an 8-bit locale a box glyph through the
// terminal's line-drawing set and anything else as its nearest ASCII character (a Braille
// pattern as a dot).
void CursesTerminal::set_glyph(cchar_t& cell, CanvasCell glyph, attr_t attrs, short pair) const {
    const char32_t shown = glyph.dots != 0 ? braille_char(glyph.dots) : cp437_to_unicode(glyph.code);
    wchar_t text[2] = {static_cast<wchar_t>(shown), L'\0'};
    if (!utf8_ && glyph.dots != 0) {
        text[0] = L'.';
    } else if (!utf8_) {
        const char line = cp437_line_drawing(glyph.code);
        text[0] = static_cast<wchar_t>(line != 0 ? line : cp437_to_ascii(glyph.code));
        if (line != 0) attrs |= A_ALTCHARSET;
    }
    setcchar(&cell, text, attrs, pair, nullptr);
}

// One cell as it goes to curses, `drawn` being what the terminal shows there: a blank's
// attribute chosen to send the least, and `drawn` updated to the cell as handed over.
void CursesTerminal::prepare_cell(cchar_t& out, CanvasCell want, CanvasCell& drawn, BlankChoice& choice) const {
    const bool invisible = colours_ == 8 && (want.attr & 7) == ((want.attr >> 4) & 7);
    if (invisible || (want.dots == 0 && cp437_to_unicode(want.code) == U' ')) want = {' ', want.attr, 0};
    choice.blank_there = drawn.dots == 0 && drawn.code == ' ';
    choice.on_terminal = drawn.attr;
    if (want.dots == 0 && want.code == ' ') want.attr = blank_attribute(want.attr, choice);
    choice.before_sent = !(drawn == want);
    choice.before = want.attr;
    drawn = want;
    attr_t attrs;
    short pair;
    style_of(want.attr, attrs, pair);
    set_glyph(out, want, attrs, pair);
}

void CursesTerminal::draw_row(const ScreenState& screen, int row) {
    std::array<cchar_t, screen_cols> cells{};
    BlankChoice choice{plain_colour, false, false, plain_colour};
    for (int col = 0; col < screen_cols; ++col) {
        const std::size_t at = cell_offset(col + 1, row + 1);
        const CanvasCell want{screen.cells[at], screen.cells[at + 1], 0};
        prepare_cell(cells[static_cast<std::size_t>(col)], want, drawn_[at / 2], choice);
    }
    mvwadd_wchnstr(stdscr, layout_.terminal_row(row), 0, cells.data(), screen_cols);
}

// The cells with the backdrop behind them, over the whole terminal, every row handed to
// curses, which sends only what changed.
void CursesTerminal::present_over_backdrop(const ScreenState& screen) {
    const int cols = std::min(COLS, widest_shape), lines = std::min(LINES, tallest_shape);
    const std::size_t width = static_cast<std::size_t>(cols);
    if (!backdrop_shown_ || wide_drawn_.size() != width * static_cast<std::size_t>(lines)) {
        wide_drawn_.assign(width * static_cast<std::size_t>(lines), erased_cell);
        for (int row = layout_.hidden_top; row < screen_rows && row - layout_.hidden_top < lines; ++row)
            for (int col = 0; col < screen_cols; ++col)
                wide_drawn_[static_cast<std::size_t>(row - layout_.hidden_top) * width + static_cast<std::size_t>(col)] =
                    drawn_[cell_offset(col + 1, row + 1) / 2];
    }
    backdrop_shown_ = true;
    std::vector<cchar_t> cells(width);
    for (int line = 0; line < lines; ++line) {
        BlankChoice choice{plain_colour, false, false, plain_colour};
        for (int col = 0; col < cols; ++col) {
            const CanvasCell want = screen.shown_at(col + 1, line + layout_.hidden_top + 1);
            prepare_cell(cells[static_cast<std::size_t>(col)], want,
                         wide_drawn_[static_cast<std::size_t>(line) * width + static_cast<std::size_t>(col)], choice);
        }
        mvwadd_wchnstr(stdscr, line, 0, cells.data(), cols);
    }
}

// The backdrop is gone: what curses holds is forgotten, so the next present draws the
// cells and the status line again, and the rest of the terminal blank; curses sends only
// the cells that differ from what the terminal shows.
void CursesTerminal::leave_backdrop() {
    backdrop_shown_ = false;
    wide_drawn_.clear();
    werase(stdscr);
    shown_valid_ = false;
    drawn_ = erased_cells();
}

// The status line goes on the terminal's row below the screen, when it has one, in the
// frame's light grey on black; the rest of that row is blank.
void CursesTerminal::draw_status_line(const std::string& text) {
    std::array<cchar_t, screen_cols> cells{};
    attr_t attrs;
    short pair;
    style_of(plain_colour, attrs, pair);
    for (std::size_t col = 0; col < cells.size(); ++col)
        set_glyph(cells[col], {col < text.size() ? static_cast<std::uint8_t>(text[col]) : std::uint8_t{' '}, plain_colour, 0},
                  attrs, pair);
    mvwadd_wchnstr(stdscr, screen_rows, 0, cells.data(), screen_cols);
    shown_status_ = text;
}

// Short lines, so that the request reads whole on a very small terminal too.
constexpr const char* too_small_lines[] = {
    "Vexlor needs a terminal of",
    "at least 80 x 24 characters.",
    "",
    "Make this one larger, or press",
    "Escape to save the book and quit.",
};

void CursesTerminal::show_too_small() {
    werase(stdscr);
    int row = 0;
    for (const char* line : too_small_lines) mvwaddstr(stdscr, row++, 0, line);
    curs_set(0);
    wrefresh(stdscr);
}

// The cursor where the cell buffer has it; on a row the terminal does not show, hidden.
void CursesTerminal::place_cursor(const ScreenState& screen) {
    const int row = layout_.terminal_row(screen.cursor_row - 1);
    const bool shown = row >= 0 && screen.cursor_type != no_cursor;
    wmove(stdscr, row >= 0 ? row : 0, screen.cursor_col - 1);
    curs_set(shown ? 1 : 0);
}

void CursesTerminal::present(const ScreenState& screen) {
    // Once a stop is asked for, nothing more is drawn: the program is on its way out.
    if (!active_ || stop_requested()) return;
    const TerminalOutput output;
    if (!layout_.fits) {
        show_too_small();
        return;
    }
    if (screen.backdrop) {
        present_over_backdrop(screen);
        shown_valid_ = false;
        place_cursor(screen);
        wrefresh(stdscr);
        return;
    }
    if (backdrop_shown_) leave_backdrop();
    for (int row = layout_.hidden_top; row < screen_rows; ++row) {
        const std::size_t at = cell_offset(1, row + 1);
        if (shown_valid_ && std::memcmp(&shown_[at], &screen.cells[at], screen_cols * 2) == 0) continue;
        draw_row(screen, row);
    }
    const bool row_below = LINES > screen_rows;
    if (row_below && (!shown_valid_ || shown_status_ != screen.status_line)) draw_status_line(screen.status_line);
    shown_ = screen.cells;
    shown_valid_ = true;
    place_cursor(screen);
    wrefresh(stdscr);
}

// Forgets what the terminal shows and draws every cell again from a cleared terminal.
void CursesTerminal::repaint_all(const ScreenState& screen) {
    werase(stdscr);
    shown_valid_ = false;
    drawn_ = erased_cells();
    wide_drawn_.clear();
    clearok(stdscr, TRUE);
    present(screen);
}

void CursesTerminal::resized(const ScreenState& screen) {
    layout_ = layout_for(LINES, COLS);
    repaint_all(screen);
}

// Ctrl-Z or SIGTSTP: the terminal goes back to the shell as it was found (normal screen,
// cursor shown, line mode) and the job stops; once continued, the terminal is taken again,
// at whatever size it has now, and repainted. The program's state, a note half typed
// included, is untouched, and nothing is saved.
void CursesTerminal::suspend(const ScreenState& screen) {
    suspend_requested = 0;
    {
        const TerminalOutput output;
        endwin();
        std::fflush(stdout);
    }
    stop_this_job();
    resumed = 0;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
    resized(screen);
}

// A suspension asked for from outside, or a return to the foreground after a stop that
// the program did not see coming (SIGSTOP): the shell may have drawn over the screen.
void CursesTerminal::take_signals(const ScreenState& screen) {
    if (suspend_requested) suspend(screen);
    if (resumed) {
        resumed = 0;
        repaint_all(screen);
    }
}

void CursesTerminal::wait_at_most(int ms) {
    timeout_ms_ = ms;
    wtimeout(stdscr, ms);
}

// The next character or key, reported as wget_wch does. The bytes are read one by one
// and taken through the locale's character set here, so that a byte sequence that is no
// character (a stray byte, a cut one) types nothing instead of holding up every key
// after it; a byte that cannot go on a started character is read again as the start of
// the next one.
int CursesTerminal::next_input(wint_t& ch) {
    int got = wgetch(stdscr);
    if (got == ERR) return ERR;
    ch = static_cast<wint_t>(got);
    if (got >= KEY_MIN) return KEY_CODE_YES;
    std::mbstate_t state{};
    for (int bytes = 1;; ++bytes) {
        const char byte = static_cast<char>(got);
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, &byte, 1, &state);
        if (used <= 1) {
            ch = static_cast<wint_t>(wide);
            return OK;
        }
        ch = no_character;
        if (used == static_cast<std::size_t>(-1)) {
            if (bytes > 1) ungetch(got);
            return OK;
        }
        if (bytes >= static_cast<int>(MB_CUR_MAX)) return OK;
        const int waited = timeout_ms_;
        wait_at_most(escape_delay_ms);  // the rest of a character comes with its start
        got = wgetch(stdscr);
        wait_at_most(waited);
        if (got == ERR) return OK;
        if (got >= KEY_MIN) {
            ungetch(got);
            return OK;
        }
    }
}

// A character read too far goes back to be read again; only ASCII is read too far.
void CursesTerminal::put_back(wint_t ch) {
    if (ch < 0x80) ungetch(static_cast<int>(ch));
}

// Whether more of a sequence came with an ESC: curses has waited the escape delay for it
// and handed back what it could not decode. If so, the sequence is read to its end and
// dropped: a CSI (ESC [) up to its final byte, an SS3 (ESC O) with its one byte, else the
// one key of an Alt chord.
bool CursesTerminal::drop_sequence() {
    wait_at_most(0);
    wint_t ch = 0;
    const int got = next_input(ch);
    if (got == OK && (ch == '[' || ch == 'O')) {
        wait_at_most(escape_delay_ms);
        const bool csi = ch == '[';
        for (;;) {
            wint_t next = 0;
            const int more = next_input(next);
            if (more != OK) break;
            if (next >= 0x40 && next <= 0x7E) break;              // the final byte
            if (csi && next >= 0x20 && next < 0x40) continue;     // parameters, intermediates
            put_back(next);  // not part of the sequence: a key of its own
            break;
        }
    }
    wait_at_most(key_poll_ms);
    return got != ERR;
}

// An ESC: a lone Escape (nothing came with it within the escape delay) is the Escape key,
// and on the too-small screen it ends the program as a hang-up does. Anything that came
// with it makes it part of a sequence, which is dropped.
std::optional<KeyEvent> CursesTerminal::decode_escape() {
    if (drop_sequence()) {
        if (!layout_.fits) return std::nullopt;
        return KeyEvent{KeyEvent::Kind::extended, unbound_scan_code};
    }
    if (!layout_.fits) return KeyEvent{KeyEvent::Kind::closed, 0};
    return KeyEvent{KeyEvent::Kind::plain, key::escape};
}

// What one read from curses means: a key, or nothing (a command to the terminal itself,
// or a key that types nothing).
std::optional<KeyEvent> CursesTerminal::decode(int got, wint_t ch, const ScreenState& screen) {
    if (got == KEY_CODE_YES && ch == KEY_RESIZE) {
        resized(screen);
        return std::nullopt;
    }
    if (got == OK && ch == key::ctrl_l) {
        repaint_all(screen);
        return std::nullopt;
    }
    if (got == OK && ch == key::ctrl_z) {
        suspend(screen);
        return std::nullopt;
    }
    if (got == OK && ch == key::escape) return decode_escape();
    if (!layout_.fits) return std::nullopt;  // nothing is shown, so keys would act blindly
    if (got == KEY_CODE_YES) {
        if (ch == KEY_BACKSPACE) return KeyEvent{KeyEvent::Kind::plain, key::backspace};
        if (ch == KEY_ENTER) return KeyEvent{KeyEvent::Kind::plain, key::enter};
        for (const KeyBinding& key : extended_keys)
            if (static_cast<int>(ch) == key.curses_key) return KeyEvent{KeyEvent::Kind::extended, key.scan_code};
        return KeyEvent{KeyEvent::Kind::extended, unbound_scan_code};
    }
    if (ch == 127) return KeyEvent{KeyEvent::Kind::plain, key::backspace};
    // Ctrl-@ (a NUL byte) is an extended key on a PC keyboard. As a plain 0 it would
    // announce an extended key and make the next key its scan code.
    if (ch == 0) return KeyEvent{KeyEvent::Kind::extended, scan::ctrl_at};
    if (ch < 32) return KeyEvent{KeyEvent::Kind::plain, static_cast<std::uint8_t>(ch)};  // control keys
    const int code = cp437_of_typed(static_cast<char32_t>(ch));
    if (code < 0) return std::nullopt;
    return KeyEvent{KeyEvent::Kind::plain, static_cast<std::uint8_t>(code)};
}

KeyEvent CursesTerminal::read_key(const ScreenState& screen) {
    for (;;) {
        if (stop_requested()) return {KeyEvent::Kind::closed, 0};
        take_signals(screen);
        wint_t ch = 0;
        const int got = next_input(ch);
        if (stop_requested()) return {KeyEvent::Kind::closed, 0};
        if (got == ERR) {
            if (input_gone()) return {KeyEvent::Kind::closed, 0};
            continue;
        }
        if (const std::optional<KeyEvent> key = decode(got, ch, screen)) return *key;
    }
}

TerminalShape CursesTerminal::shape() const {
    if (!active_ || !layout_.fits) return {screen_cols, screen_rows, utf8_};
    return {std::min(COLS, widest_shape), std::min(LINES + layout_.hidden_top, tallest_shape), utf8_};
}

void CursesTerminal::shutdown() {
    if (!active_) return;
    active_ = false;
    const TerminalOutput output;
    // The request for a larger terminal is the terminal's own text, not the program's
    // screen: it goes with the program.
    if (!layout_.fits) {
        werase(stdscr);
        wrefresh(stdscr);
    }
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
