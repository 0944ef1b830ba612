#include "screen/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "system/quit.h"
#include "system/key_path.h"

namespace vexlor {
namespace {

ScreenState screen;
std::unique_ptr<Terminal> terminal;
TerminalFactory terminal_factory = nullptr;
void (*input_closed_handler)() = nullptr;
int pending_scan_code = -1;  // second code of an extended key not yet returned
bool input_closed = false;   // the terminal said no key will come again
bool in_line_input = false;  // cgets is reading
bool line_closed = false;    // the last cgets ended because the input closed

// Counts the writes to the cells; never taken back (not even by reset_console), so that
// no stamp is seen again for other cells.
std::uint64_t stamp_clock = 0;

// The rows from `first` to `last` (1-based, on the screen) have been written.
void stamp_rows(int first, int last) {
    const std::uint64_t now = ++stamp_clock;
    for (int row = first; row <= last; ++row) screen.row_stamps[static_cast<std::size_t>(row - 1)] = now;
}

bool on_screen(int col, int row) {
    return col >= 1 && col <= screen_cols && row >= 1 && row <= screen_rows;
}

void scroll_up() {
    std::memmove(screen.cells.data(), screen.cells.data() + cell_offset(1, 2), screen_bytes - cell_offset(1, 2));
    stamp_rows(1, screen_rows);
    blank_row(screen_rows, screen.attribute);
}

void line_feed() {
    if (screen.cursor_row == screen_rows) {
        scroll_up();
    } else {
        ++screen.cursor_row;
    }
}

// Draws one character at the cursor and moves the cursor on, wrapping and scrolling.
void draw_glyph(std::uint8_t ch) {
    put_cell(screen.cursor_col, screen.cursor_row, ch, screen.attribute);
    if (screen.cursor_col == screen_cols) {
        screen.cursor_col = 1;
        line_feed();
    } else {
        ++screen.cursor_col;
    }
}

// A character of the program's own format text: the four control codes act.
void put_format_char(std::uint8_t ch) {
    switch (ch) {
    case '\a':
        return;  // bell: the terminal's bell is not worth the noise
    case '\b':
        if (screen.cursor_col > 1) --screen.cursor_col;
        return;
    case '\n':
        line_feed();
        return;
    case '\r':
        screen.cursor_col = 1;
        return;
    default:
        draw_glyph(ch);
    }
}

void put_data(const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        draw_glyph(static_cast<std::uint8_t>(text[i]));
    }
}

// printf of one directive with its one argument, whatever the length of the result.
template <class T>
std::string format_one(const std::string& directive, T value) {
    const int needed = std::snprintf(nullptr, 0, directive.c_str(), value);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::snprintf(out.data(), out.size(), directive.c_str(), value);
    out.resize(static_cast<std::size_t>(needed));  // keeps a zero byte that %c produced
    return out;
}

// The text of one conversion `directive` (from '%' to its conversion letter).
std::string format_conversion(const std::string& directive, char conversion, bool is_long, va_list& args) {
    switch (conversion) {
    case 'd':
    case 'i':
        return is_long ? format_one(directive, va_arg(args, long)) : format_one(directive, va_arg(args, int));
    case 'u':
    case 'x':
    case 'X':
        return is_long ? format_one(directive, va_arg(args, unsigned long))
                       : format_one(directive, va_arg(args, unsigned));
    case 'c':
        return format_one(directive, va_arg(args, int));
    case 's': {
        const char* text = va_arg(args, const char*);
        return format_one(directive, text ? text : "");
    }
    default:
        // Its argument's type is unknown, so every later argument would be misread.
        std::fprintf(stderr, "cprintf: unsupported conversion %%%c\n", conversion);
        std::abort();
    }
}

// Reads the directive that starts at `*p` (a '%'), takes its arguments, and leaves `*p`
// on its last character. Returns the text it produces.
std::string next_conversion(const char*& p, va_list& args) {
    std::string directive = "%";
    const char* q = p + 1;
    for (; *q != '\0' && std::strchr("-+ #0123456789.*", *q) != nullptr; ++q) {
        // A width or precision given as an argument goes into the directive as a number.
        directive += *q == '*' ? std::to_string(va_arg(args, int)) : std::string(1, *q);
    }
    bool is_long = false;
    for (; *q == 'l' || *q == 'h'; ++q) {
        is_long = is_long || *q == 'l';
        directive += *q;
    }
    if (*q == '\0') {
        p = q - 1;
        return {};
    }
    directive += *q;
    p = q;
    return format_conversion(directive, *q, is_long, args);
}

// Takes back the last character of a line input: back, space, back.
void erase_last(int& count) {
    --count;
    put_format_char('\b');
    draw_glyph(' ');
    put_format_char('\b');
}

VEXLOR_KEY_PATH void ensure_terminal() {
    if (terminal || !terminal_factory) return;
    terminal = terminal_factory();
    if (!terminal) quit_program(1, nullptr);
    set_quit_hook(hand_back_terminal);
}

}  // namespace

CanvasCell ScreenState::shown_at(int col, int row) const {
    if (on_screen(col, row)) {
        const std::uint8_t code = char_at(col, row), attr = attr_at(col, row);
        if (!backdrop || code != see_through_code || attr != see_through_attr) return {code, attr, 0};
    }
    return backdrop ? backdrop->at(col, row) : CanvasCell{};
}

const ScreenState& screen_state() { return screen; }

std::uint8_t cell_char(int col, int row) { return on_screen(col, row) ? screen.char_at(col, row) : 0; }

std::uint8_t cell_attr(int col, int row) { return on_screen(col, row) ? screen.attr_at(col, row) : 0; }

VEXLOR_KEY_PATH void gotoxy(int col, int row) {
    if (!on_screen(col, row)) return;
    screen.cursor_col = col;
    screen.cursor_row = row;
}

int wherex() { return screen.cursor_col; }
int wherey() { return screen.cursor_row; }

VEXLOR_KEY_PATH void textattr(int attribute) { screen.attribute = static_cast<std::uint8_t>(attribute & 0xFF); }

void cprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            put_format_char(static_cast<std::uint8_t>(*p));
            continue;
        }
        if (p[1] == '%') {
            draw_glyph('%');
            ++p;
            continue;
        }
        const std::string text = next_conversion(p, args);
        put_data(text.data(), text.size());
    }
    va_end(args);
}

void clrscr() {
    for (int row = 1; row <= screen_rows; ++row) blank_row(row, screen.attribute);
    screen.cursor_col = 1;
    screen.cursor_row = 1;
}

VEXLOR_KEY_PATH int gettext(int left, int top, int right, int bottom, void* buf) {
    if (!on_screen(left, top) || !on_screen(right, bottom) || right < left || bottom < top) return 0;
    auto* out = static_cast<std::uint8_t*>(buf);
    const std::size_t width = static_cast<std::size_t>(right - left + 1) * 2;
    for (int row = top; row <= bottom; ++row, out += width) {
        std::memcpy(out, screen.cells.data() + cell_offset(left, row), width);
    }
    return 1;
}

VEXLOR_KEY_PATH int puttext(int left, int top, int right, int bottom, const void* buf) {
    if (!on_screen(left, top) || !on_screen(right, bottom) || right < left || bottom < top) return 0;
    const auto* in = static_cast<const std::uint8_t*>(buf);
    const std::size_t width = static_cast<std::size_t>(right - left + 1) * 2;
    for (int row = top; row <= bottom; ++row, in += width) {
        std::memcpy(screen.cells.data() + cell_offset(left, row), in, width);
    }
    stamp_rows(top, bottom);
    return 1;
}

void _setcursortype(int kind) { screen.cursor_type = kind == no_cursor ? no_cursor : normal_cursor; }

VEXLOR_KEY_PATH int getch() {
    if (pending_scan_code >= 0) {
        int code = pending_scan_code;
        pending_scan_code = -1;
        return code;
    }
    if (!input_closed) {
        ensure_terminal();
        if (!terminal) fail("no terminal to read keys from");
        terminal->present(screen);
        const KeyEvent key = terminal->read_key(screen);
        switch (key.kind) {
        case KeyEvent::Kind::plain:
            return key.code;
        case KeyEvent::Kind::extended:
            pending_scan_code = key.code;
            return 0;
        case KeyEvent::Kind::closed:
            input_closed = true;
            break;
        }
    }
    // A line being typed is taken as if Enter had been pressed; the next wait for a key
    // then ends the program.
    if (in_line_input) {
        line_closed = true;
        return key::enter;
    }
    if (input_closed_handler) input_closed_handler();
    std::fputs("input closed with nobody to handle it\n", stderr);
    std::abort();
}

VEXLOR_KEY_PATH KeyEvent wait_for_key() {
    const int code = getch();
    if (code != 0) return {KeyEvent::Kind::plain, static_cast<std::uint8_t>(code)};
    return {KeyEvent::Kind::extended, static_cast<std::uint8_t>(getch())};
}

char* cgets(char* buf) {
    const int room = static_cast<std::uint8_t>(buf[0]);
    int count = 0;
    in_line_input = true;
    line_closed = false;
    for (;;) {
        const KeyEvent k = wait_for_key();
        const bool erases = k.kind == KeyEvent::Kind::extended ? k.code == scan::left : k.code == key::backspace;
        if (erases) {
            if (count > 0) erase_last(count);  // Left erases like Backspace
            continue;
        }
        if (k.kind == KeyEvent::Kind::extended) continue;
        if (k.code == key::enter) break;
        if (count < room - 1) {
            buf[2 + count] = static_cast<char>(k.code);
            ++count;
            draw_glyph(k.code);
        }
    }
    in_line_input = false;
    buf[1] = static_cast<char>(count);
    buf[2 + count] = '\0';
    return buf + 2;
}

// Assigned in place: the row is set again on every key, mostly to what it was.
VEXLOR_KEY_PATH void set_status_line(std::string_view text) { screen.status_line.assign(text.substr(0, screen_cols)); }

void put_cells(int col, int row, const std::uint8_t* pairs, std::size_t count) {
    if (!on_screen(col, row)) return;
    const std::size_t start = cell_offset(col, row);
    const std::size_t room = (screen_bytes - start) / 2;
    const std::size_t put = count < room ? count : room;
    std::memcpy(screen.cells.data() + start, pairs, put * 2);
    if (put > 0) stamp_rows(row, static_cast<int>((start + put * 2 - 1) / (screen_cols * 2)) + 1);
}

VEXLOR_KEY_PATH void put_cell(int col, int row, std::uint8_t ch, std::uint8_t attribute) {
    if (!on_screen(col, row)) return;
    screen.cells[cell_offset(col, row)] = ch;
    screen.cells[cell_offset(col, row) + 1] = attribute;
    stamp_rows(row, row);
}

void set_backdrop(const Canvas& canvas) { screen.backdrop = canvas; }

void clear_backdrop() { screen.backdrop.reset(); }

void see_through(int left, int top, int right, int bottom) {
    for (int row = std::max(top, 1); row <= std::min(bottom, screen_rows); ++row)
        for (int col = std::max(left, 1); col <= std::min(right, screen_cols); ++col)
            put_cell(col, row, see_through_code, see_through_attr);
}

TerminalShape terminal_shape() {
    ensure_terminal();
    return terminal ? terminal->shape() : TerminalShape{};
}

// Text is clipped once, to its width and the row's end, and its cells filled in one go:
// a page draws some two thousand of them.
VEXLOR_KEY_PATH void put_text(int col, int row, std::string_view text, int width, std::uint8_t attribute) {
    std::size_t room = std::min<std::size_t>(width > 0 ? static_cast<std::size_t>(width) : 0, text.size());
    std::size_t skip = 0;
    if (col < 1) {
        skip = static_cast<std::size_t>(1 - col);
        if (skip >= room) return;
        col = 1;
    }
    if (!on_screen(col, row)) return;
    room = std::min(room - skip, static_cast<std::size_t>(screen_cols - col + 1));
    std::uint8_t* cell = screen.cells.data() + cell_offset(col, row);
    for (std::size_t i = 0; i < room; ++i, cell += 2) {
        cell[0] = static_cast<std::uint8_t>(text[skip + i]);
        cell[1] = attribute;
    }
    stamp_rows(row, row);
}

void blank_row(int row, std::uint8_t attribute) {
    if (row < 1 || row > screen_rows) return;
    std::uint8_t* cell = screen.cells.data() + cell_offset(1, row);
    for (int col = 0; col < screen_cols; ++col, cell += 2) {
        cell[0] = ' ';
        cell[1] = attribute;
    }
    stamp_rows(row, row);
}

void set_terminal(std::unique_ptr<Terminal> new_terminal) {
    terminal = std::move(new_terminal);
    set_quit_hook(hand_back_terminal);
    pending_scan_code = -1;
    input_closed = false;
}

void set_terminal_factory(TerminalFactory factory) { terminal_factory = factory; }

void set_input_closed_handler(void (*handler)()) { input_closed_handler = handler; }

bool line_input_closed() { return line_closed; }

void reset_console() {
    screen = ScreenState{};
    pending_scan_code = -1;
    input_closed = false;
    in_line_input = false;
    line_closed = false;
}

// Hands the terminal back before the program ends: what the program drew last (the
// cleared screen of a normal end) reaches the terminal itself first, also where no
// alternate screen hides it afterwards.
void hand_back_terminal() {
    if (!terminal) return;
    terminal->present(screen);
    terminal->shutdown();
}

}  // namespace vexlor
