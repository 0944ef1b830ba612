#include "screen/console.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vexlor {
namespace {

ScreenState screen;
std::unique_ptr<Terminal> terminal;
TerminalFactory terminal_factory = nullptr;
void (*input_closed_handler)() = nullptr;
int pending_scan_code = -1;  // second code of an extended key not yet returned

bool on_screen(int col, int row) {
    return col >= 1 && col <= screen_cols && row >= 1 && row <= screen_rows;
}

std::size_t offset_of(int col, int row) {
    return (static_cast<std::size_t>(row - 1) * screen_cols + static_cast<std::size_t>(col - 1)) * 2;
}

void fill_row(int row, std::uint8_t attribute) {
    for (int col = 1; col <= screen_cols; ++col) {
        put_cell(col, row, ' ', attribute);
    }
}

void scroll_up() {
    std::memmove(screen.cells.data(), screen.cells.data() + screen_cols * 2,
                 screen_bytes - screen_cols * 2);
    fill_row(screen_rows, screen.attribute);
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
    case 7:
        return;  // bell: the terminal's bell is not worth the noise
    case 8:
        if (screen.cursor_col > 1) --screen.cursor_col;
        return;
    case 10:
        line_feed();
        return;
    case 13:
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

// Formats one conversion `spec` (from '%' to its conversion letter) with its argument.
std::string format_conversion(const std::string& spec, char conversion, bool is_long, va_list& args) {
    char small[64];
    int length = 0;
    switch (conversion) {
    case 'd':
    case 'i':
        length = is_long ? std::snprintf(small, sizeof small, spec.c_str(), va_arg(args, long))
                         : std::snprintf(small, sizeof small, spec.c_str(), va_arg(args, int));
        break;
    case 'u':
    case 'x':
    case 'X':
        length = is_long ? std::snprintf(small, sizeof small, spec.c_str(), va_arg(args, unsigned long))
                         : std::snprintf(small, sizeof small, spec.c_str(), va_arg(args, unsigned));
        break;
    case 'c':
        length = std::snprintf(small, sizeof small, spec.c_str(), va_arg(args, int));
        if (length == 1) return std::string(1, small[0]);  // a zero byte is a character too
        break;
    case 's': {
        const char* text = va_arg(args, const char*);
        int needed = std::snprintf(nullptr, 0, spec.c_str(), text ? text : "");
        if (needed <= 0) return {};
        std::string out(static_cast<std::size_t>(needed) + 1, '\0');
        std::snprintf(out.data(), out.size(), spec.c_str(), text ? text : "");
        out.resize(static_cast<std::size_t>(needed));
        return out;
    }
    default:
        return {};
    }
    if (length <= 0) return {};
    return std::string(small, static_cast<std::size_t>(length) < sizeof small ? static_cast<std::size_t>(length) : sizeof small - 1);
}

// Takes back the last character of a line input: back, space, back.
void erase_last(int& count) {
    --count;
    put_format_char(8);
    draw_glyph(' ');
    put_format_char(8);
}

void ensure_terminal() {
    if (terminal || !terminal_factory) return;
    terminal = terminal_factory();
    if (!terminal) quit_program(1, nullptr);
}

}  // namespace

const ScreenState& screen_state() { return screen; }

std::uint8_t cell_char(int col, int row) { return on_screen(col, row) ? screen.cells[offset_of(col, row)] : 0; }

std::uint8_t cell_attr(int col, int row) {
    return on_screen(col, row) ? screen.cells[offset_of(col, row) + 1] : 0;
}

void gotoxy(int col, int row) {
    if (!on_screen(col, row)) return;
    screen.cursor_col = col;
    screen.cursor_row = row;
}

int wherex() { return screen.cursor_col; }
int wherey() { return screen.cursor_row; }

void textattr(int attribute) { screen.attribute = static_cast<std::uint8_t>(attribute & 0xFF); }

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
        std::string spec = "%";
        bool is_long = false;
        const char* q = p + 1;
        for (; *q != '\0' && std::strchr("-+ #0123456789.*", *q) != nullptr; ++q) {
            if (*q == '*') {
                spec += std::to_string(va_arg(args, int));  // a width or precision given as an argument
            } else {
                spec += *q;
            }
        }
        while (*q == 'l' || *q == 'h') {
            is_long = is_long || *q == 'l';
            spec += *q++;
        }
        if (*q == '\0') break;
        spec += *q;
        std::string text = format_conversion(spec, *q, is_long, args);
        put_data(text.data(), text.size());
        p = q;
    }
    va_end(args);
}

void clrscr() {
    for (int row = 1; row <= screen_rows; ++row) fill_row(row, screen.attribute);
    screen.cursor_col = 1;
    screen.cursor_row = 1;
}

int gettext(int left, int top, int right, int bottom, void* buf) {
    if (!on_screen(left, top) || !on_screen(right, bottom) || right < left || bottom < top) return 0;
    auto* out = static_cast<std::uint8_t*>(buf);
    const std::size_t width = static_cast<std::size_t>(right - left + 1) * 2;
    for (int row = top; row <= bottom; ++row, out += width) {
        std::memcpy(out, screen.cells.data() + offset_of(left, row), width);
    }
    return 1;
}

int puttext(int left, int top, int right, int bottom, const void* buf) {
    if (!on_screen(left, top) || !on_screen(right, bottom) || right < left || bottom < top) return 0;
    const auto* in = static_cast<const std::uint8_t*>(buf);
    const std::size_t width = static_cast<std::size_t>(right - left + 1) * 2;
    for (int row = top; row <= bottom; ++row, in += width) {
        std::memcpy(screen.cells.data() + offset_of(left, row), in, width);
    }
    return 1;
}

void _setcursortype(int kind) { screen.cursor_type = kind == no_cursor ? no_cursor : normal_cursor; }

int getch() {
    if (pending_scan_code >= 0) {
        int code = pending_scan_code;
        pending_scan_code = -1;
        return code;
    }
    ensure_terminal();
    if (!terminal) quit_program(1, "no terminal to read keys from\n");
    terminal->present(screen);
    KeyEvent key = terminal->read_key(screen);
    switch (key.kind) {
    case KeyEvent::Kind::plain:
        return key.code;
    case KeyEvent::Kind::extended:
        pending_scan_code = key.code;
        return 0;
    case KeyEvent::Kind::closed:
        break;
    }
    if (input_closed_handler) input_closed_handler();
    std::fputs("input closed with nobody to handle it\n", stderr);
    std::abort();
}

char* cgets(char* buf) {
    const int room = static_cast<std::uint8_t>(buf[0]);
    int count = 0;
    for (;;) {
        int code = getch();
        if (code == 0) {
            if (getch() == 75 && count > 0) erase_last(count);  // Left erases like Backspace
            continue;
        }
        if (code == 13) break;
        if (code == 8) {
            if (count > 0) erase_last(count);
            continue;
        }
        if (count < room - 1) {
            buf[2 + count] = static_cast<char>(code);
            ++count;
            draw_glyph(static_cast<std::uint8_t>(code));
        }
    }
    buf[1] = static_cast<char>(count);
    buf[2 + count] = '\0';
    return buf + 2;
}

void put_cells(int col, int row, const std::uint8_t* pairs, std::size_t count) {
    if (!on_screen(col, row)) return;
    const std::size_t start = offset_of(col, row);
    const std::size_t room = (screen_bytes - start) / 2;
    std::memcpy(screen.cells.data() + start, pairs, (count < room ? count : room) * 2);
}

void put_cell(int col, int row, std::uint8_t ch, std::uint8_t attribute) {
    if (!on_screen(col, row)) return;
    screen.cells[offset_of(col, row)] = ch;
    screen.cells[offset_of(col, row) + 1] = attribute;
}

void set_terminal(std::unique_ptr<Terminal> new_terminal) {
    terminal = std::move(new_terminal);
    pending_scan_code = -1;
}

void set_terminal_factory(TerminalFactory factory) { terminal_factory = factory; }

void set_input_closed_handler(void (*handler)()) { input_closed_handler = handler; }

void reset_console() {
    screen = ScreenState{};
    pending_scan_code = -1;
}

void quit_program(int status, const char* message) {
    if (terminal) terminal->shutdown();
    if (message) std::fputs(message, stdout);
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace vexlor
