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
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "screen/canvas.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/frame_writer.h"
#include "screen/key_reader.h"
#include "system/held_output.h"
#include "system/line_modes.h"
#include "system/stop_signals.h"
#include "system/key_path.h"

namespace vexlor {
namespace {

// Ctrl-Z from outside (SIGTSTP) and the return to the foreground (SIGCONT) are taken up
// by the key loop, which hands the terminal back before stopping and takes it again after.
volatile std::sig_atomic_t suspend_requested = 0;
volatile std::sig_atomic_t resumed = 0;

// A new size of the terminal (SIGWINCH), taken up by the key loop too.
volatile std::sig_atomic_t window_changed = 0;

extern "C" void request_suspend(int) { suspend_requested = 1; }
extern "C" void note_resume(int) { resumed = 1; }
extern "C" void note_window_change(int) { window_changed = 1; }

void catch_suspend_signals() {
    // No SA_RESTART: a wait for a key (a read) returns at once, and the key loop takes
    // the stop, the return or the new size up. Every other wait that a signal can cut
    // short (a write to the terminal or a pipe) is taken up again where it is made.
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    action.sa_handler = request_suspend;
    sigaction(SIGTSTP, &action, nullptr);
    action.sa_handler = note_resume;
    sigaction(SIGCONT, &action, nullptr);
    action.sa_handler = note_window_change;
    sigaction(SIGWINCH, &action, nullptr);
}

// The terminal's size as the system has it now, for curses.
void take_window_size() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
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
constexpr int key_wait_tenths = 2;   // the same, where the line modes bound a read's wait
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
    // The terminal's size as curses last gave it, kept here so that a frame need not read
    // curses' own variables (a page of the library's memory of its own).
    int lines = 0;
    int cols = 0;

    int terminal_row(int cell_row) const { return cell_row - hidden_top; }  // both from 0
};

// At exactly 24 rows the page frame's top edge, which carries no information, is left
// out; fewer rows or columns cannot show the screen.
Layout layout_for(int lines, int cols) {
    if (cols < screen_cols || lines < screen_rows - 1) return {false, 0, lines, cols};
    const int hidden = lines < screen_rows ? 1 : 0;
    return {true, hidden, lines, cols};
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


// A control string of the terminal description without its padding ($<...>), which a
// terminal on a pseudo-terminal or a modern line never needs; empty when it lacks it.
std::string control(const char* name) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* at = text; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            const char* close = std::strchr(at, '>');
            if (close != nullptr) {
                at = close;
                continue;
            }
        }
        out += *at;
    }
    return out;
}

// The terminal description's string for each key the program reads, with curses' code
// for that key (what `extended_keys` goes by). Any other key string the terminal
// sends is taken apart as the escape sequence it is, which makes it an unbound key.
std::vector<KeyString> terminal_key_strings() {
    static constexpr struct {
        const char* name;
        int code;
    } named[] = {
        {"kcuu1", KEY_UP},   {"kcud1", KEY_DOWN},  {"kcub1", KEY_LEFT},  {"kcuf1", KEY_RIGHT}, {"khome", KEY_HOME},
        {"kend", KEY_END},   {"kpp", KEY_PPAGE},   {"knp", KEY_NPAGE},   {"kich1", KEY_IC},    {"kdch1", KEY_DC},
        {"kf1", KEY_F(1)},   {"kf2", KEY_F(2)},    {"kf3", KEY_F(3)},    {"kf4", KEY_F(4)},    {"kf5", KEY_F(5)},
        {"kf6", KEY_F(6)},   {"kf7", KEY_F(7)},    {"kf8", KEY_F(8)},    {"kf9", KEY_F(9)},    {"kf10", KEY_F(10)},
        {"kcbt", KEY_BTAB},  {"kbs", KEY_BACKSPACE}, {"kent", KEY_ENTER},
    };
    std::vector<KeyString> keys;
    for (const auto& key : named)
        if (std::string bytes = control(key.name); !bytes.empty()) keys.push_back({std::move(bytes), key.code});
    return keys;
}

std::string expanded(const std::string& pattern, int a) {
    const char* text = tiparm(pattern.c_str(), a);
    return text ? text : "";
}

std::string expanded(const std::string& pattern, int a, int b) {
    const char* text = tiparm(pattern.c_str(), a, b);
    return text ? text : "";
}

// Each string made once: a frame weighs many moves, and making one takes a parse.
Controls::Numbered numbered(const char* name) {
    std::string pattern = control(name);
    if (pattern.empty()) return {};
    auto made = std::make_shared<std::vector<std::optional<std::string>>>();
    return [pattern, made](int n) {
        if (n < 0 || n > 1024) return expanded(pattern, n);
        if (made->size() <= static_cast<std::size_t>(n)) made->resize(static_cast<std::size_t>(n) + 1);
        std::optional<std::string>& entry = (*made)[static_cast<std::size_t>(n)];
        if (!entry) entry = expanded(pattern, n);
        return *entry;
    };
}

// The terminal description's control strings, for the frame writer.
Controls terminal_controls() {
    Controls c;
    if (std::string cup = control("cup"); !cup.empty()) {
        auto made = std::make_shared<std::unordered_map<int, std::string>>();
        c.cup = [cup, made](int row, int col) {
            const int key = row * 65536 + col;
            const auto known = made->find(key);
            if (known != made->end()) return known->second;
            return made->emplace(key, expanded(cup, row, col)).first->second;
        };
    }
    c.hpa = numbered("hpa");
    c.vpa = numbered("vpa");
    c.cuf = numbered("cuf");
    c.cub = numbered("cub");
    c.cud = numbered("cud");
    c.cuu = numbered("cuu");
    c.ech = numbered("ech");
    c.setaf = numbered("setaf");
    c.setab = numbered("setab");
    c.home = control("home");
    c.cr = control("cr");
    c.cub1 = control("cub1");
    c.cuf1 = control("cuf1");
    c.cuu1 = control("cuu1");
    c.el = control("el");
    c.clear = control("clear");
    c.sgr0 = control("sgr0");
    c.bold = control("bold");
    c.rev = control("rev");
    c.smacs = control("smacs");
    c.rmacs = control("rmacs");
    c.civis = control("civis");
    c.cnorm = control("cnorm");
    c.back_colour_erase = tigetflag("bce") > 0;
    c.autowrap_glitch = tigetflag("am") > 0 && tigetflag("xenl") > 0;
    termios modes{};
    c.lf_returns = tcgetattr(STDOUT_FILENO, &modes) == 0 && (modes.c_oflag & OPOST) && (modes.c_oflag & ONLCR);
    return c;
}

// The most of a very large terminal that a backdrop covers.
constexpr int widest_shape = 512, tallest_shape = 256;

class CursesTerminal : public Terminal {
public:
    bool open();
    void present(const ScreenState& screen) override;
    KeyEvent read_key(const ScreenState& screen) override;
    void shutdown() override;
    TerminalShape shape() const override;
    ~CursesTerminal() override { shutdown(); }

private:
    void setup_colours();
    Pen pen_of(std::uint8_t attribute) const;
    WireCell wire_cell(std::uint8_t code, std::uint8_t attribute) const;
    WireCell wire_cell(CanvasCell cell) const;
    WireCell make_wire_cell(std::uint8_t code, std::uint8_t attribute) const;
    void make_tables();
    std::vector<WireCell> blank_row() const;
    void settle_blanks(std::vector<WireCell>& cells, const std::uint8_t* attributes) const;
    void settle_plain_blanks(std::vector<WireCell>& cells);
    void draw_row(const ScreenState& screen, int row);
    void draw_status_line(const std::string& text);
    void present_over_backdrop(const ScreenState& screen);
    void leave_backdrop();
    void show_too_small();
    void send_frame();
    void hand_back();
    void take_over();
    void hand_over_for_stop();
    void take_back();
    void repaint_all(const ScreenState& screen);
    void resized(const ScreenState& screen);
    void suspend(const ScreenState& screen);
    void take_signals(const ScreenState& screen);
    std::optional<KeyEvent> decode(int got, wint_t ch, const ScreenState& screen);
    std::optional<KeyEvent> decode_escape();
    bool drop_sequence();
    int next_input(wint_t& ch);
    int read_input();
    void unread(int got);
    void put_back(wint_t ch);
    void wait_at_most(int ms);

    SCREEN* curses_ = nullptr;
    bool active_ = false;
    termios shell_modes_{};  // the line modes as the shell had them, put back for a stop
    bool shell_modes_known_ = false;
    bool colours_started_ = false;  // curses set colours up: the terminal's own are put back for a stop
    bool utf8_ = true;  // false: an 8-bit locale, only ASCII and line drawing go out
    int timeout_ms_ = key_poll_ms;  // how long a read waits for input
    bool line_waits_ = false;       // the line modes bound a read's wait
    // The wait for the next key: one read where the line modes bound it, else a poll.
    int key_wait() const { return line_waits_ ? KeyReader::line_wait : key_poll_ms; }
    int colours_ = 0;   // 16, 8, or 0 for a terminal without colours
    Layout layout_{};
    // Curses reads the keys and sets the terminal up; the cells go out through the writer.
    std::optional<FrameWriter> writer_;
    // The keys are read here, not by curses: all the bytes that have come in one read.
    std::optional<KeyReader> keys_;
    std::array<Pen, 256> pens_{};
    // Each attribute's background as settle_blanks keys it (reverse video keyed apart),
    // and whether the attribute shows no glyph at all (text in its own background).
    std::array<std::uint8_t, 256> papers_{};
    std::array<bool, 256> invisible_{};
    std::vector<WireCell> row_cells_;               // draw_row's working row
    std::vector<std::uint8_t> row_attributes_;      // its attributes (and a plain row's)
    std::array<WireCell, 256> glyphs_{};
    bool repainting_ = false;  // the next frame starts from a cleared terminal
    bool too_small_shown_ = false;
    bool backdrop_shown_ = false;  // the terminal shows a backdrop beyond the cells
    bool shown_valid_ = false;
    std::array<std::uint8_t, screen_bytes> shown_{};
    std::array<std::uint64_t, screen_rows> shown_stamps_{};  // the console's stamps of the rows in shown_
    std::string shown_status_;  // the status line as last drawn below the screen
    int shown_cursor_col_ = 0;
    int shown_cursor_row_ = 0;
    int shown_cursor_type_ = 0;
};

bool CursesTerminal::open() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("vexlor: standard input and output must be a terminal\n", stderr);
        return false;
    }
    // The locale's character set is the terminal's: glyphs go out in UTF-8 only where the
    // locale says so. Any other set gets ASCII and the terminal's own line drawing, so no
    // byte that an 8-bit terminal takes for a control code (0x80 to 0x9F) is ever sent.
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Before curses changes the line modes: they are the ones to put back (read where
    // curses reads them, on the output).
    catch_stop_signals();
    shell_modes_known_ = tcgetattr(STDOUT_FILENO, &shell_modes_) == 0;
    curses_ = newterm(nullptr, stdout, stdin);
    if (!curses_) {
        std::fputs("vexlor: cannot use this terminal (check TERM)\n", stderr);
        return false;
    }
    active_ = true;
    catch_suspend_signals();
    raw();
    noecho();
    nonl();
    // The line modes as they are now (no line feed turned into two bytes): read before
    // the set-up's output is held, which takes standard output away meanwhile.
    Controls controls = terminal_controls();
    {
        // Curses writes the terminal's set-up from here on (keypad mode, the alternate
        // screen, its colours): held, it goes out with the first frame, in its one write.
        HeldOutput held;
        keypad(stdscr, TRUE);
        meta(stdscr, TRUE);
        idlok(stdscr, FALSE);
        scrollok(stdscr, FALSE);
        leaveok(stdscr, FALSE);
        setup_colours();
        layout_ = layout_for(LINES, COLS);
        make_tables();
        writer_.emplace(std::move(controls));
        keys_.emplace(STDIN_FILENO, terminal_key_strings(), escape_delay_ms);
        writer_->pass_on(held.release());
    }
    // Once curses has set its modes: a wait for a key becomes one read that the line
    // modes bound, where they can be set so.
    line_waits_ = same_terminal(STDIN_FILENO, STDOUT_FILENO) && time_out_reads(STDIN_FILENO, key_wait_tenths);
    wait_at_most(key_wait());
    take_over();
    return true;
}

// Curses sets the terminal up for the full screen (at the start, or again at a new size)
// and clears it; from there the writer draws, knowing the cells are blank and the
// colours, not where the cursor is. Curses' bytes are held, to go out with the next frame.
void CursesTerminal::take_over() {
    {
        const TerminalOutput output;
        HeldOutput held;
        clearok(curscr, TRUE);
        wrefresh(stdscr);
        writer_->pass_on(held.release());
    }
    writer_->reset(LINES, COLS, pen_of(plain_colour));
    // Curses clears in its plain colours, which are the page's plain ones.
    writer_->assume_pen(pen_of(plain_colour));
    repainting_ = false;
    too_small_shown_ = false;
    shown_valid_ = false;
}

// The terminal as curses last left it (plain colours, the cursor home), so that curses
// puts it back for the shell from what it knows.
void CursesTerminal::hand_back() {
    writer_->reset_pen();
    writer_->place_cursor(0, 0, true);
    send_frame();
}

// The terminal goes to the shell for a stop as curses' endwin would leave it, in one
// write: plain attributes in the terminal's own colours (and with colours, the bottom row
// cleared in them for the shell's prompt, as curses does), the cursor shown at the
// bottom-left, the normal screen, a carriage return (the line discipline's column count
// starts again), the keypad in its local mode. Curses is not told: it never leaves its
// full-screen state in the middle of the session, so the return needs nothing of it.
void CursesTerminal::hand_over_for_stop() {
    // Another program may have written meanwhile: the move to the bottom row is made from
    // nowhere known, and the cursor shown whatever the writer last made of it.
    writer_->forget_cursor();
    writer_->reset_pen();
    if (colours_started_) writer_->pass_on(control("op"));
    writer_->place_cursor(LINES - 1, 0, true);
    if (colours_started_) writer_->pass_on(control("el"));
    writer_->pass_on(control("rmcup") + "\r" + control("rmkx"));
    send_frame();
}

// Back from a stop: the terminal set up as at the start, ahead of the next frame, which
// goes out with it in one write: the line-drawing set named, the alternate screen, the
// whole screen to scroll in, plain attributes, no insert mode, wrapping at the margin, the
// keypad in its application mode, the terminal's own colours; then a clear. Where a
// clear cannot fill in the page's plain colours (colours without back-colour erase) the
// cells are left in the terminal's own, and the frame draws every blank as curses' first
// clear does. The cursor's visibility is not known, so the frame sends it.
void CursesTerminal::take_back() {
    std::string setup = control("enacs") + control("smcup");
    if (const std::string region = control("csr"); !region.empty()) setup += expanded(region, 0, LINES - 1);
    setup += control("sgr0") + control("rmir");
    const std::string wrap_on = control("smam"), wrap_off = control("rmam");
    if (!wrap_on.empty() && !wrap_off.empty()) setup += tigetflag("am") > 0 ? wrap_on : wrap_off;
    setup += control("smkx");
    if (colours_started_) setup += control("op");
    const bool clear_fills = !colours_started_ || tigetflag("bce") > 0;
    writer_->reset(LINES, COLS, clear_fills ? pen_of(plain_colour) : Pen{});
    writer_->pass_on(setup);
    writer_->assume_pen(Pen{});  // no attributes, the terminal's own colours
    if (clear_fills) writer_->clear(pen_of(plain_colour));
    else writer_->pass_on(control("clear"));
    repainting_ = false;
    too_small_shown_ = false;
    shown_valid_ = false;
}

void CursesTerminal::setup_colours() {
    if (!has_colors() || start_color() == ERR) return;
    colours_started_ = true;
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

// The pen of a cell of `attribute`, in the terminal's colours and attributes.
Pen CursesTerminal::pen_of(std::uint8_t attribute) const {
    const int fg = attribute & 0x0F;
    const int bg = (attribute >> 4) & 0x07;  // bit 7 (blink) is ignored
    Pen pen;
    if (colours_ == 16) {
        pen.fg = curses_colour[fg & 7] + (fg >= 8 ? 8 : 0);
        pen.bg = curses_colour[bg];
    } else if (colours_ == 8) {
        // Text in its own background colour is invisible anyway and is drawn as blanks.
        const int base = fg & 7;
        pen.fg = curses_colour[base != bg ? base : (bg + 1) % 8];
        pen.bg = curses_colour[bg];
        pen.bold = fg >= 8;
    } else {
        pen.reverse = bg != 0;  // keeps the bar and the input field visible
        pen.bold = fg >= 8;
    }
    return pen;
}

// One cell: its glyph as its Unicode character in UTF-8, or in an 8-bit locale a box
// glyph through the terminal's line-drawing set and anything else as its nearest ASCII
// character. A blank is a space, whatever its code.
// Printable ASCII is its own glyph in every locale, so it needs no look-up.
inline WireCell CursesTerminal::wire_cell(std::uint8_t code, std::uint8_t attribute) const {
    WireCell cell;
    cell.pen = pens_[attribute];
    if (invisible_[attribute]) return cell;
    if (code > ' ' && code < 0x7F) {
        cell.bytes[0] = static_cast<char>(code);
        return cell;
    }
    const WireCell& glyph = glyphs_[code];
    std::memcpy(cell.bytes, glyph.bytes, sizeof cell.bytes);
    cell.length = glyph.length;
    cell.pen.acs = glyph.pen.acs;
    return cell;
}

// A backdrop's cell: a Braille pattern (in an 8-bit locale a dot), or a character.
WireCell CursesTerminal::wire_cell(CanvasCell cell) const {
    if (cell.dots == 0) return wire_cell(cell.code, cell.attr);
    WireCell out;
    out.pen = pens_[cell.attr];
    if (utf8_) {
        out.length = static_cast<std::uint8_t>(utf8_encode(braille_char(cell.dots), out.bytes));
    } else {
        out.bytes[0] = '.';
    }
    return out;
}

// Each code's glyph and each attribute's pen, worked out once the terminal is known.
void CursesTerminal::make_tables() {
    for (int n = 0; n < 256; ++n) {
        pens_[static_cast<std::size_t>(n)] = pen_of(static_cast<std::uint8_t>(n));
        glyphs_[static_cast<std::size_t>(n)] = make_wire_cell(static_cast<std::uint8_t>(n), plain_colour);
        const Pen& pen = pens_[static_cast<std::size_t>(n)];
        papers_[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(pen.reverse ? 32 + (pen.fg & 15) : pen.bg & 31);
        invisible_[static_cast<std::size_t>(n)] = colours_ == 8 && (n & 7) == ((n >> 4) & 7);
    }
}

WireCell CursesTerminal::make_wire_cell(std::uint8_t code, std::uint8_t attribute) const {
    WireCell cell;
    cell.pen = pen_of(attribute);
    const bool invisible = colours_ == 8 && (attribute & 7) == ((attribute >> 4) & 7);
    const char32_t ch = cp437_to_unicode(code);
    if (invisible || ch == U' ') return cell;
    if (utf8_) {
        cell.length = static_cast<std::uint8_t>(utf8_encode(ch, cell.bytes));
        return cell;
    }
    const char line = cp437_line_drawing(code);
    char ascii = cp437_to_ascii(code);
    if (line != 0) {
        // As curses draws it: the terminal's own line drawing where it has the glyph, else
        // the ASCII stand-in curses keeps for it.
        const chtype glyph = acs_map[static_cast<unsigned char>(line)];
        ascii = static_cast<char>(glyph & A_CHARTEXT);
        cell.pen.acs = (glyph & A_ALTCHARSET) != 0;
    }
    cell.bytes[0] = ascii;
    return cell;
}

// A blank shows nothing but its background, so its foreground is free; the choice only
// changes how much is sent. A blank takes the pen of the nearest glyph to its left that
// shows the same background, passing over cells of other backgrounds (a pop-up in the
// way), so a field and the blanks after it are one run of one colour; with none, the pen
// of the nearest such glyph to its right; with none either side, light grey on its
// background (what a cleared terminal holds, on black). The choice depends on the row
// alone, so a row drawn again is the same to the last cell. `attributes` has each cell's
// attribute, whose pen the cell has.
VEXLOR_KEY_PATH void CursesTerminal::settle_blanks(std::vector<WireCell>& cells, const std::uint8_t* attributes) const {
    constexpr std::size_t paper_count = 48;
    const auto paper_at = [&](std::size_t at) -> std::size_t { return papers_[attributes[at]]; };
    // Left to right: a blank takes the pen of the glyph passed last on its background.
    // A blank with none to its left is left for the pass after.
    std::array<Pen, paper_count> passed;
    std::array<std::size_t, paper_count> first_glyph;  // where each background's first glyph is
    std::uint64_t seen = 0;                            // the backgrounds with a glyph passed
    std::size_t unsettled_end = 0;                     // one past the last blank left over
    for (std::size_t at = 0; at < cells.size(); ++at) {
        WireCell& cell = cells[at];
        const std::size_t paper = paper_at(at);
        const std::uint64_t bit = std::uint64_t{1} << paper;
        if (!cell.blank()) {
            passed[paper] = cell.pen;
            if (!(seen & bit)) first_glyph[paper] = at;
            seen |= bit;
        } else if (seen & bit) {
            cell.pen = passed[paper];
            cell.pen.acs = false;
        } else {
            unsettled_end = at + 1;
        }
    }
    // The rest have no glyph of their background to their left, so the nearest one to
    // their right is its first; with none in the row, light grey on that background.
    for (std::size_t at = 0; at < unsettled_end; ++at) {
        WireCell& cell = cells[at];
        const std::size_t paper = paper_at(at);
        if (!cell.blank()) continue;
        if (seen >> paper & 1) {
            if (at > first_glyph[paper]) continue;  // settled in the first pass
            cell.pen = cells[first_glyph[paper]].pen;
            cell.pen.acs = false;
            continue;
        }
        const auto background = static_cast<std::uint8_t>(attributes[at] & 0x70);
        cell.pen = pens_[static_cast<std::uint8_t>(background | 0x07)];
    }
}

// A row drawn all in the plain colours (the status line, the request for a larger terminal).
void CursesTerminal::settle_plain_blanks(std::vector<WireCell>& cells) {
    row_attributes_.assign(cells.size(), plain_colour);
    settle_blanks(cells, row_attributes_.data());
}

std::vector<WireCell> CursesTerminal::blank_row() const {
    return std::vector<WireCell>(static_cast<std::size_t>(COLS), wire_cell(' ', plain_colour));
}

// The row's cells go through buffers kept from row to row: a frame allocates nothing.
VEXLOR_KEY_PATH void CursesTerminal::draw_row(const ScreenState& screen, int row) {
    std::vector<WireCell>& cells = row_cells_;
    std::vector<std::uint8_t>& attributes = row_attributes_;
    const auto width = static_cast<std::size_t>(layout_.cols);
    const std::size_t shown = std::min<std::size_t>(width, screen_cols);
    cells.resize(width);
    attributes.resize(width);
    const std::uint8_t* from = &screen.cells[cell_offset(1, row + 1)];
    for (std::size_t col = 0; col < shown; ++col, from += 2) {
        cells[col] = wire_cell(from[0], from[1]);
        attributes[col] = from[1];
    }
    // Columns beyond the screen's, on a wider terminal, are blank.
    if (shown < width) {
        std::fill(cells.begin() + static_cast<std::ptrdiff_t>(shown), cells.end(), wire_cell(' ', plain_colour));
        std::fill(attributes.begin() + static_cast<std::ptrdiff_t>(shown), attributes.end(), plain_colour);
    }
    settle_blanks(cells, attributes.data());
    writer_->put_row(layout_.terminal_row(row), cells);
}

// The status line goes on the terminal's row below the screen, when it has one, in the
// frame's light grey on black; the rest of that row is blank.
void CursesTerminal::draw_status_line(const std::string& text) {
    std::vector<WireCell> cells = blank_row();
    for (std::size_t col = 0; col < text.size() && col < static_cast<std::size_t>(screen_cols); ++col)
        cells[col] = wire_cell(static_cast<std::uint8_t>(text[col]), plain_colour);
    settle_plain_blanks(cells);
    writer_->put_row(screen_rows, cells);
}

// Short lines, so that the request reads whole on a very small terminal too.
constexpr const char* too_small_lines[] = {
    "Vexlor needs a terminal of",
    "at least 80 x 24 characters.",
    "",
    "Make this one larger, or press",
    "Escape to save the book and quit.",
};

// The request for a larger terminal, on a cleared one, each line cut at its edge.
VEXLOR_OFF_KEY_PATH void CursesTerminal::show_too_small() {
    writer_->clear(pen_of(plain_colour));
    int row = 0;
    for (const std::string line : too_small_lines) {
        std::vector<WireCell> cells = blank_row();
        for (std::size_t col = 0; col < line.size() && col < cells.size(); ++col)
            cells[col] = wire_cell(static_cast<std::uint8_t>(line[col]), plain_colour);
        settle_plain_blanks(cells);
        writer_->put_row(row++, cells);
    }
    writer_->place_cursor(0, 0, false);
    send_frame();
}

// Hands the frame's bytes to the terminal in one write. The writer keeps its buffer for
// the next frame: a key's frame then costs no allocation.
VEXLOR_KEY_PATH void CursesTerminal::send_frame() {
    // A terminal that is gone stops the write; the key loop hears of it on input.
    write_all(STDOUT_FILENO, writer_->collected());
    writer_->clear_collected();
}

VEXLOR_KEY_PATH void CursesTerminal::present(const ScreenState& screen) {
    // Once a stop is asked for, nothing more is drawn: the program is on its way out.
    if (!active_ || stop_requested()) return;
    const TerminalOutput output;
    if (!layout_.fits) {
        if (!too_small_shown_) show_too_small();
        too_small_shown_ = true;
        shown_valid_ = false;
        return;
    }
    if (screen.backdrop) {
        present_over_backdrop(screen);
        return;
    }
    if (backdrop_shown_) leave_backdrop();
    // Each row written since it was shown is compared with what the terminal shows once,
    // before any work on its cells; a row not written since is the same.
    std::array<bool, screen_rows> changed{};
    bool any_changed = false;
    for (int row = layout_.hidden_top; row < screen_rows; ++row) {
        const auto index = static_cast<std::size_t>(row);
        const std::size_t at = cell_offset(1, row + 1);
        const bool written = !shown_valid_ || shown_stamps_[index] != screen.row_stamps[index];
        changed[index] = written && (!shown_valid_ || std::memcmp(&shown_[at], &screen.cells[at], screen_cols * 2) != 0);
        shown_stamps_[index] = screen.row_stamps[index];
        any_changed = any_changed || changed[index];
    }
    // The status line counts only where the terminal has a row below the screen for it.
    const bool row_below = layout_.lines > screen_rows;
    const bool status_changed = row_below && (!shown_valid_ || shown_status_ != screen.status_line);
    if (!repainting_ && shown_valid_ && !any_changed && !status_changed &&
        screen.cursor_col == shown_cursor_col_ && screen.cursor_row == shown_cursor_row_ &&
        screen.cursor_type == shown_cursor_type_)
        return;
    if (repainting_) writer_->clear(pen_of(plain_colour));
    repainting_ = false;
    // The cursor where the cell buffer has it; on a row the terminal does not show, hidden.
    const int cursor_row = layout_.terminal_row(screen.cursor_row - 1);
    const bool cursor_shown = cursor_row >= 0 && screen.cursor_type != no_cursor;
    if (!cursor_shown) writer_->place_cursor(0, 0, false);
    for (int row = layout_.hidden_top; row < screen_rows; ++row) {
        if (!changed[static_cast<std::size_t>(row)]) continue;
        draw_row(screen, row);
        const std::size_t at = cell_offset(1, row + 1);
        std::memcpy(&shown_[at], &screen.cells[at], screen_cols * 2);
    }
    if (status_changed) {
        draw_status_line(screen.status_line);
        shown_status_ = screen.status_line;
    }
    shown_cursor_col_ = screen.cursor_col;
    shown_cursor_row_ = screen.cursor_row;
    shown_cursor_type_ = screen.cursor_type;
    shown_valid_ = true;
    if (cursor_shown) writer_->place_cursor(cursor_row, screen.cursor_col - 1, true);
    send_frame();
}

// The cells with the backdrop behind them, over the whole terminal (up to the most a
// backdrop covers), in one write like any frame.
VEXLOR_OFF_KEY_PATH void CursesTerminal::present_over_backdrop(const ScreenState& screen) {
    if (repainting_) writer_->clear(pen_of(plain_colour));
    repainting_ = false;
    const int cols = std::min(COLS, widest_shape), lines = std::min(LINES, tallest_shape);
    const int cursor_row = layout_.terminal_row(screen.cursor_row - 1);
    const bool cursor_shown = cursor_row >= 0 && screen.cursor_type != no_cursor;
    if (!cursor_shown) writer_->place_cursor(0, 0, false);
    std::vector<WireCell> cells = blank_row();
    std::vector<std::uint8_t> attributes(cells.size(), plain_colour);
    for (int line = 0; line < lines; ++line) {
        for (int col = 0; col < cols; ++col) {
            const CanvasCell want = screen.shown_at(col + 1, line + layout_.hidden_top + 1);
            cells[static_cast<std::size_t>(col)] = wire_cell(want);
            attributes[static_cast<std::size_t>(col)] = want.attr;
        }
        settle_blanks(cells, attributes.data());
        writer_->put_row(line, cells);
    }
    backdrop_shown_ = true;
    shown_valid_ = false;  // the cells are drawn again once the backdrop goes
    if (cursor_shown) writer_->place_cursor(cursor_row, screen.cursor_col - 1, true);
    send_frame();
}

// The backdrop is gone: the terminal's rows below the screen (and the status line's)
// go blank with the next frame, which draws every cell of the screen again.
VEXLOR_OFF_KEY_PATH void CursesTerminal::leave_backdrop() {
    backdrop_shown_ = false;
    shown_valid_ = false;
    const std::vector<WireCell> blank = blank_row();
    for (int line = layout_.terminal_row(screen_rows); line < std::min(LINES, tallest_shape); ++line)
        writer_->put_row(line, blank);
}

// Forgets what the terminal shows and draws every cell again from a cleared terminal.
VEXLOR_OFF_KEY_PATH void CursesTerminal::repaint_all(const ScreenState& screen) {
    shown_valid_ = false;
    repainting_ = true;
    too_small_shown_ = false;
    present(screen);
}

// Curses has taken the new size (and marked its own window for a repaint): it clears
// the terminal first, then every cell is drawn again.
VEXLOR_OFF_KEY_PATH void CursesTerminal::resized(const ScreenState& screen) {
    layout_ = layout_for(LINES, COLS);
    take_over();
    present(screen);
}
// Ctrl-Z or SIGTSTP: the terminal goes back to the shell as it was found (normal screen,
// cursor shown, the shell's line modes) and the job stops; once continued, the program's
// line modes are set again while nothing is held, and the terminal is taken back, at
// whatever size it has now, in the one write of the repainted frame. The program's
// state, a note half typed included, is untouched, and nothing is saved.
void CursesTerminal::suspend(const ScreenState& screen) {
    suspend_requested = 0;
    termios program_modes{};
    const bool modes_known = tcgetattr(STDOUT_FILENO, &program_modes) == 0;
    {
        const TerminalOutput output;
        hand_over_for_stop();
        if (shell_modes_known_) set_line_modes(STDOUT_FILENO, shell_modes_);
    }
    stop_this_job();
    resumed = 0;
    window_changed = 0;
    {
        // A terminal that refuses them is gone: the key loop hears of it on input.
        const TerminalOutput output;
        if (modes_known) set_line_modes(STDOUT_FILENO, program_modes);
    }
    take_window_size();
    layout_ = layout_for(LINES, COLS);
    take_back();
    present(screen);
}

// A suspension asked for from outside, or a return to the foreground after a stop that
// the program did not see coming (SIGSTOP): the shell may have drawn over the screen.
void CursesTerminal::take_signals(const ScreenState& screen) {
    if (suspend_requested) suspend(screen);
    if (window_changed) {
        window_changed = 0;
        take_window_size();
        resized(screen);
    }
    if (resumed) {
        resumed = 0;
        repaint_all(screen);
    }
}

void CursesTerminal::wait_at_most(int ms) { timeout_ms_ = ms; }

// The next byte or key from the terminal within the wait, as wgetch reports them: ERR
// for none, a byte, or curses' code for a key string (KEY_MIN and above).
VEXLOR_KEY_PATH int CursesTerminal::read_input() {
    const std::optional<Input> input = keys_->next(timeout_ms_);
    if (!input) return ERR;
    return input->value;
}

// A byte or key read too far goes back, to be read first.
void CursesTerminal::unread(int got) { keys_->unread(Input{got >= KEY_MIN, got}); }

// The next character or key, reported as wget_wch does. The bytes are read one by one
// and taken through the locale's character set here, so that a byte sequence that is no
// character (a stray byte, a cut one) types nothing instead of holding up every key
// after it; a byte that cannot go on a started character is read again as the start of
// the next one.
VEXLOR_KEY_PATH int CursesTerminal::next_input(wint_t& ch) {
    int got = read_input();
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
            if (bytes > 1) unread(got);
            return OK;
        }
        if (bytes >= static_cast<int>(MB_CUR_MAX)) return OK;
        const int waited = timeout_ms_;
        wait_at_most(escape_delay_ms);  // the rest of a character comes with its start
        got = read_input();
        wait_at_most(waited);
        if (got == ERR) return OK;
        if (got >= KEY_MIN) {
            unread(got);
            return OK;
        }
    }
}

// A character read too far goes back to be read again; only ASCII is read too far.
void CursesTerminal::put_back(wint_t ch) {
    if (ch < 0x80) unread(static_cast<int>(ch));
}

// Whether more of a sequence came with an ESC: the key reader has waited the escape delay
// for it and handed back what is no key string of the terminal. If so, the sequence is read to its end and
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
    wait_at_most(key_wait());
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
VEXLOR_KEY_PATH std::optional<KeyEvent> CursesTerminal::decode(int got, wint_t ch, const ScreenState& screen) {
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

VEXLOR_KEY_PATH KeyEvent CursesTerminal::read_key(const ScreenState& screen) {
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
    if (!layout_.fits) writer_->clear(pen_of(plain_colour));
    hand_back();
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
