#pragma once
// Turns what a terminal shows into what it should show in as few bytes as its control
// strings allow: only the cells that look different are written, each cursor move is the
// cheapest the terminal offers (or the cells in between are written again when that is
// cheaper), each change of colour sends only what changed, in one sequence where the
// terminal takes one, and runs of blanks are erased where erasing is shorter. The bytes of
// one frame are collected and handed back whole, for one write.
//
// It knows nothing of curses: the terminal's control strings come in as `Controls`.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vexlor {

// The way a cell is drawn: terminal colour numbers (-1 for none: a terminal without
// colours, or not known), and the attributes.
struct Pen {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool reverse = false;
    bool acs = false;  // the terminal's line-drawing set

    bool operator==(const Pen&) const = default;
};

// One cell: the bytes that draw its glyph (one character in the locale's encoding, or
// the terminal's line-drawing character) and its pen. A blank shows its background only.
struct WireCell {
    char bytes[4] = {' ', 0, 0, 0};
    std::uint8_t length = 1;
    Pen pen{};

    bool blank() const { return length == 1 && bytes[0] == ' ' && !pen.acs; }
};

// The terminal's control strings. A numbered string is made for its arguments (rows and
// columns from 0); an empty function or string is one the terminal lacks.
struct Controls {
    using Numbered = std::function<std::string(int)>;
    std::function<std::string(int, int)> cup;  // row, column
    Numbered hpa, vpa, cuf, cub, cud, cuu, ech, setaf, setab;
    std::string home, cr, cub1, cuf1, cuu1, el, clear, sgr0, bold, rev, smacs, rmacs, civis, cnorm;
    bool back_colour_erase = false;  // erasing fills with the current background
    bool autowrap_glitch = true;     // writing the last column leaves the cursor there, wrap pending
    bool lf_returns = false;         // the line's output mode turns a line feed into CR LF
};

class FrameWriter {
public:
    explicit FrameWriter(Controls controls);

    // A terminal of `lines` x `cols`, every cell a blank of `blank`'s colours (as a clear
    // leaves it); where the cursor is and how it draws are not known.
    void reset(int lines, int cols, const Pen& blank);
    // Clears the terminal in `plain`'s colours: every cell a blank of that pen after it.
    void clear(const Pen& plain);
    // The terminal draws in `pen` now (as whoever cleared it left it).
    void assume_pen(const Pen& pen);
    // Something else wrote to the terminal: where the cursor is and how it draws are not
    // known any more (the cells are taken to be as they were).
    void forget_cursor();
    // Makes terminal row `row` show `cells` (one a column, from column 0; columns past the
    // end are left as they are).
    void put_row(int row, const std::vector<WireCell>& cells);
    // The cursor at (row, col) and shown, or hidden wherever it is.
    void place_cursor(int row, int col, bool visible);
    // Bytes that something else wrote for the terminal (curses setting it up), sent ahead
    // of the next frame's own; what they do to the cells and the pen is told apart.
    void pass_on(const std::string& bytes) { out_ += bytes; }
    // The pen back to the terminal's plain one (before the terminal is handed back).
    void reset_pen();
    // The bytes collected since the last call.
    std::string take();

    // The bytes the terminal receives for `text` (a line feed may arrive as two).
    std::size_t wire_cost(const std::string& text) const;

private:
    struct Position {
        int row = 0;
        int col = 0;
        bool known = false;
        bool wrap_pending = false;  // at the last column, the next glyph goes to the next row
    };

    std::string move(int row, int col, bool to_write) const;
    std::string vertical(int from, int to) const;
    std::string horizontal(int from, int to) const;
    std::string make_vertical(int from, int to) const;
    std::string make_horizontal(int from, int to) const;
    std::string sgr(const Pen& from, bool from_known, const Pen& to) const;
    std::string make_sgr(const Pen& from, bool from_known, const Pen& to) const;
    bool looks_same(const WireCell& shown, const WireCell& wanted) const;
    long rewrite_cost(int from, int to, const std::vector<WireCell>& cells) const;
    bool try_erase(int row, int col, const std::vector<WireCell>& cells, int& next);
    void write_cell(int row, int col, const WireCell& cell);
    void emit(const std::string& text) { out_ += text; }
    WireCell& shown(int row, int col) { return shown_[static_cast<std::size_t>(row * cols_ + col)]; }
    const WireCell& shown(int row, int col) const { return shown_[static_cast<std::size_t>(row * cols_ + col)]; }

    Controls c_;
    bool mergeable_ = false;  // colour and attribute changes combine into one sequence
    int lines_ = 0;
    int cols_ = 0;
    std::vector<WireCell> shown_;
    Position at_{};
    Pen pen_{};
    bool pen_known_ = false;
    int cursor_shown_ = -1;  // 1 shown, 0 hidden, -1 not known
    int no_erase_before_ = 0;  // on the row being written: where an erase is worth weighing again
    std::string out_;
    mutable std::unordered_map<std::uint64_t, std::string> sgr_made_;  // each change of pen made once
    mutable std::vector<std::optional<std::string>> horizontal_made_, vertical_made_, cup_made_;
};

}  // namespace vexlor
