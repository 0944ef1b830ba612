#pragma once
// A terminal emulator (libvterm) that is fed a program's output and read back cell by
// cell, the way a player would look at it. Positions are (column, row), both from 1.

#include <vterm.h>

#include <functional>
#include <string>
#include <string_view>

namespace e2e {

// The keys a terminal encodes itself; everything else is sent as typed text.
enum class Key {
    up, down, left, right, home, end, page_up, page_down, insert, del,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    enter, backspace, escape, tab,
};

// One cell as the player sees it: colours are PC colour numbers 0..15 (see colours.h),
// -1 for a colour outside them; reverse video is already applied to fg and bg.
struct Cell {
    char32_t ch = U' ';  // an empty cell reads as a blank
    int fg = 7;
    int bg = 0;
    bool bold = false;
    bool reverse = false;

    // The attribute byte the program would have written for this look.
    int attr() const { return bg << 4 | fg; }
};

struct Cursor {
    int col = 1;
    int row = 1;
    bool visible = true;
};

class Emulator {
public:
    Emulator(int cols, int rows);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    // Bytes from the program.
    void feed(std::string_view bytes);
    // Where the emulator's own replies and encoded keys go (the pty master).
    void on_output(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
    // Encodes `key` as this terminal sends it in its current modes (an arrow is ESC [ A,
    // or ESC O A once the program has asked for application cursor keys).
    void press(Key key);
    void resize(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    Cell cell(int col, int row) const;
    // The characters of `len` cells from (col, row) as UTF-8; `len` runs to the row's end
    // when it is left out.
    std::string text(int col, int row, int len = -1) const;
    std::string row_text(int row) const { return text(1, row); }
    bool contains(std::string_view utf8) const;
    Cursor cursor() const;
    // The colours and boldness the next character would be drawn in (ch unused).
    Cell pen() const;
    bool alt_screen() const { return alt_screen_; }
    // From now on the terminal's own default colours read as `own_colour` instead of
    // light grey on black: a screen that leans on them is not taken for one that names
    // its colours.
    void keep_default_colours_apart() { defaults_apart_ = true; }

    // Every row, numbered, trailing blanks cut: for failure messages.
    std::string dump() const;
    // The attribute byte of every cell of a rectangle in hex, one row per line.
    std::string dump_attrs(int col, int row, int width, int height) const;

private:
    static int on_termprop(VTermProp prop, VTermValue* value, void* self);
    static void on_vterm_output(const char* bytes, size_t len, void* self);

    VTerm* vt_;
    VTermScreen* screen_;
    VTermState* state_;
    int cols_;
    int rows_;
    bool cursor_visible_ = true;
    bool alt_screen_ = false;
    bool defaults_apart_ = false;
    std::function<void(std::string_view)> sink_;
};

std::string utf8(char32_t ch);

}  // namespace e2e
