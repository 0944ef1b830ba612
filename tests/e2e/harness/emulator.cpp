/*
 * Keeps a libvterm terminal in memory, with program output going in and screen contents coming
 * out. Bytes passed to feed() are parsed by libvterm, which updates its screen grid and reports
 * cursor visibility and the alternate screen through on_termprop. Encoded keys and the terminal's
 * own replies leave by on_vterm_output for the sink, so a sink has to be set before the first
 * press() or feed() whose answer matters. The reading methods convert between 1-based (column,
 * row) and libvterm's 0-based (row, column), and text(), contains() and both dumps rest on cell().
 */
#include "harness/emulator.h"

#include <cstdio>
#include <utility>

#include "harness/colours.h"

namespace e2e {
namespace {

VTermKey vterm_key(Key key) {
    switch (key) {
    case Key::up: return VTERM_KEY_UP;
    case Key::down: return VTERM_KEY_DOWN;
    case Key::left: return VTERM_KEY_LEFT;
    case Key::right: return VTERM_KEY_RIGHT;
    case Key::home: return VTERM_KEY_HOME;
    case Key::end: return VTERM_KEY_END;
    case Key::page_up: return VTERM_KEY_PAGEUP;
    case Key::page_down: return VTERM_KEY_PAGEDOWN;
    case Key::insert: return VTERM_KEY_INS;
    case Key::del: return VTERM_KEY_DEL;
    case Key::enter: return VTERM_KEY_ENTER;
    case Key::backspace: return VTERM_KEY_BACKSPACE;
    case Key::escape: return VTERM_KEY_ESCAPE;
    case Key::tab: return VTERM_KEY_TAB;
    default: break;
    }
    // Only f1 to f10 get here, and they must stay consecutive in Key: f5 lies 4 after f1, which
    // gives function key 5.
    const int function = static_cast<int>(key) - static_cast<int>(Key::f1) + 1;
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION(function));
}

}  // namespace

// Picks one to four bytes by the size of the code point; U+00E9, for example, becomes 0xC3 0xA9.
std::string utf8(char32_t ch) {
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

Emulator::Emulator(int cols, int rows) : vt_(vterm_new(rows, cols)), cols_(cols), rows_(rows) {
    // libvterm keeps the pointer to this table rather than a copy, so the table has to outlive the
    // constructor.
    static const VTermScreenCallbacks callbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = &Emulator::on_termprop,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &Emulator::on_vterm_output, this);
    screen_ = vterm_obtain_screen(vt_);
    state_ = vterm_obtain_state(vt_);
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    // The reset comes after the callbacks are registered, so the initial terminal properties reach
    // on_termprop too.
    vterm_screen_reset(screen_, 1);
}

Emulator::~Emulator() { vterm_free(vt_); }

int Emulator::on_termprop(VTermProp prop, VTermValue* value, void* self) {
    auto* emulator = static_cast<Emulator*>(self);
    if (prop == VTERM_PROP_CURSORVISIBLE) emulator->cursor_visible_ = value->boolean != 0;
    if (prop == VTERM_PROP_ALTSCREEN) emulator->alt_screen_ = value->boolean != 0;
    // A result of 1 accepts the change; on 0 libvterm would not switch its own mode.
    return 1;
}

void Emulator::on_vterm_output(const char* bytes, size_t len, void* self) {
    auto* emulator = static_cast<Emulator*>(self);
    // The view borrows libvterm's bytes for this call only. Without a sink they are dropped.
    if (emulator->sink_) emulator->sink_(std::string_view(bytes, len));
}

void Emulator::feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
}

void Emulator::press(Key key) { vterm_keyboard_key(vt_, vterm_key(key), VTERM_MOD_NONE); }

void Emulator::resize(int cols, int rows) {
    // cell() checks its bounds against these copies, so they must change together with libvterm's
    // size.
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt_, rows, cols);
}

Cell Emulator::cell(int col, int row) const {
    Cell out;
    // A position off the screen reads as a default blank cell, so text() pads with spaces past the
    // edge.
    if (col < 1 || col > cols_ || row < 1 || row > rows_) return out;
    VTermScreenCell raw;
    if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &raw)) return out;
    // Zero marks an empty cell and -1 the right half of a double-width character; both stay a
    // blank, so text() yields one character per cell.
    if (raw.chars[0] != 0 && raw.chars[0] != static_cast<uint32_t>(-1)) out.ch = raw.chars[0];
    out.bold = raw.attrs.bold != 0;
    out.reverse = raw.attrs.reverse != 0;
    out.fg = colour_number(state_, raw.fg, Layer::foreground, out.bold, defaults_apart_);
    out.bg = colour_number(state_, raw.bg, Layer::background, false, defaults_apart_);
    // Swapping comes after bold has brightened the foreground: bold red on black in reverse goes
    // from 12 on 0 to 0 on 12.
    if (out.reverse) std::swap(out.fg, out.bg);
    return out;
}

std::string Emulator::text(int col, int row, int len) const {
    if (len < 0) len = cols_ - col + 1;
    std::string out;
    for (int c = col; c < col + len; ++c) out += utf8(cell(c, row).ch);
    return out;
}

bool Emulator::contains(std::string_view utf8_text) const {
    // Rows are searched one at a time, so text that wraps onto the next row is not found.
    for (int row = 1; row <= rows_; ++row)
        if (row_text(row).find(utf8_text) != std::string::npos) return true;
    return false;
}

Cursor Emulator::cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(state_, &pos);
    return Cursor{pos.col + 1, pos.row + 1, cursor_visible_};
}

Cell Emulator::pen() const {
    Cell out;
    VTermValue value;
    // Bold is read first because colour_number() needs it to brighten the foreground.
    vterm_state_get_penattr(state_, VTERM_ATTR_BOLD, &value);
    out.bold = value.boolean != 0;
    vterm_state_get_penattr(state_, VTERM_ATTR_REVERSE, &value);
    out.reverse = value.boolean != 0;
    vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &value);
    out.fg = colour_number(state_, value.color, Layer::foreground, out.bold, defaults_apart_);
    vterm_state_get_penattr(state_, VTERM_ATTR_BACKGROUND, &value);
    out.bg = colour_number(state_, value.color, Layer::background, false, defaults_apart_);
    return out;
}

std::string Emulator::dump() const {
    std::string out;
    for (int row = 1; row <= rows_; ++row) {
        std::string line = row_text(row);
        // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        char number[16];
        std::snprintf(number, sizeof number, "%2d|", row);
        out += number + line + "\n";
    }
    const Cursor at = cursor();
    out += "cursor at (" + std::to_string(at.col) + ", " + std::to_string(at.row) + "), " +
           (at.visible ? "visible" : "hidden") + (alt_screen_ ? ", alternate screen" : ", normal screen") + "\n";
    return out;
}

std::string Emulator::dump_attrs(int col, int row, int width, int height) const {
    std::string out;
    for (int r = row; r < row + height; ++r) {
        char label[16];
        std::snprintf(label, sizeof label, "%2d|", r);
        out += label;
        for (int c = col; c < col + width; ++c) {
            const Cell at = cell(c, r);
            char hex[16];
            // A colour of -1 has no attribute byte, so it is caught before attr() would shift it.
            if (at.fg < 0 || at.bg < 0)
                std::snprintf(hex, sizeof hex, " ??");
            else
                std::snprintf(hex, sizeof hex, " %02X", at.attr());
            out += hex;
        }
        out += "\n";
    }
    return out;
}

}  // namespace e2e
