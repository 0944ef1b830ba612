#pragma once
// Turns what a terminal shows into what it should show in as few bytes as its control
// strings allow: only the cells that look different are written, each cursor move is the
// cheapest the terminal offers (or the cells in between are written again when that is
// cheaper), each change of colour sends only what changed, in one sequence where the
// terminal takes one, and runs of blanks are erased where erasing is shorter. The bytes of
// one frame are collected and handed back whole, for one write.
//
// It knows nothing of curses: the terminal's control strings come in as `Controls`.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexlor {

// The way a cell is drawn: terminal colour numbers (-1 for none: a terminal without
// colours, or not known), and the attributes.
// Eight bytes with no padding, so that two pens compare as one word: a frame compares
// pens for every cell it looks at.
struct alignas(8) Pen {
    std::int16_t fg = -1;
    std::int16_t bg = -1;
    bool bold = false;
    bool reverse = false;
    bool acs = false;  // the terminal's line-drawing set
    std::uint8_t unused = 0;

    std::uint64_t word() const {
        std::uint64_t out = 0;
        std::memcpy(&out, this, sizeof out);
        return out;
    }
    bool operator==(const Pen& other) const { return word() == other.word(); }
};
static_assert(sizeof(Pen) == 8, "a pen compares as one word");

// One cell: the bytes that draw its glyph (one character in the locale's encoding, or
// the terminal's line-drawing character) and its pen. A blank shows its background only.
// Sixteen bytes on an eight-byte boundary, copied and compared a word at a time.
struct WireCell {
    char bytes[4] = {' ', 0, 0, 0};
    std::uint8_t length = 1;
    Pen pen{};

    bool blank() const { return length == 1 && bytes[0] == ' ' && !pen.acs; }
};
static_assert(sizeof(WireCell) == 16, "a cell copies as two words");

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
    // The moves it keeps point into its own tables: it stays where it was made.
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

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
    // of the next frame's own. They are not weighed: the caller tells the writer what they
    // leave (reset, assume_pen).
    void pass_on(const std::string& bytes) { out_ += bytes; }
    // The pen back to the terminal's plain one (before the terminal is handed back).
    void reset_pen();
    // The bytes collected since the last call.
    std::string take();
    // The same bytes left in place, and then dropped with their room kept, for a caller
    // that writes them out itself.
    const std::string& collected() const { return out_; }
    void clear_collected() { out_.clear(); }

    // The bytes the terminal receives for `text` (a line feed may arrive as two).
    std::size_t wire_cost(const std::string& text) const;

private:
    struct Position {
        int row = 0;
        int col = 0;
        bool known = false;
        bool wrap_pending = false;  // at the last column, the next glyph goes to the next row
    };

    // A control string made once, with the bytes it costs on the wire.
    struct Made {
        std::string text;
        std::size_t cost = 0;
        bool possible = true;  // false: a move the terminal has no way to make
    };

    // Bytes ready to send and what they cost on the wire. It views a kept string: a move
    // or a change of pen is sent before the next one is weighed.
    struct Piece {
        std::string_view text;
        std::size_t cost = 0;
    };

    // A short string kept whole beside its key, so that what a frame sends most often is
    // read from one small table and not from made strings spread over the heap: after
    // the machine has slept, every page a key touches is a slow look-up of its own.
    template <std::size_t room>
    struct Kept {
        std::uint64_t id = 0;  // 0: none kept
        std::uint32_t cost = 0;
        std::uint8_t length = 0;
        char bytes[room] = {};

        // Keeps `text` under `key`, if it fits (else nothing is kept).
        void keep(std::uint64_t key, std::string_view text, std::size_t bytes_cost) {
            id = text.size() <= room ? key : 0;
            if (id == 0) return;
            length = static_cast<std::uint8_t>(text.size());
            cost = static_cast<std::uint32_t>(bytes_cost);
            std::memcpy(bytes, text.data(), text.size());
        }
        Piece piece() const { return {std::string_view(bytes, length), cost}; }
    };

    // A cursor move as the pieces it is weighed in (made strings, none of them owned), and
    // what they cost together; no piece, or only empty ones, is no move at all.
    struct Route {
        const std::string* parts[3] = {};
        int count = 0;
        std::size_t cost = 0;

        void add(const std::string& text, std::size_t bytes) {
            parts[count++] = &text;
            cost += bytes;
        }
    };

    Piece move(int row, int col, bool to_write) const;
    Route weigh_move(int row, int col, bool to_write) const;
    Piece flatten(const Route& route) const;
    const Made& vertical(int from, int to) const;
    const Made& horizontal(int from, int to) const;
    Made weighed(std::string text) const;
    std::string make_vertical(int from, int to) const;
    std::string make_horizontal(int from, int to) const;
    Piece sgr(const Pen& from, bool from_known, const Pen& to) const;
    const Made& made_sgr(const Pen& from, bool from_known, const Pen& to, std::uint64_t id) const;
    std::string make_sgr(const Pen& from, bool from_known, const Pen& to) const;
    const Made& ech(int count) const;
    Piece erase_of(int count) const;
    std::size_t along_row_cost(int from, int to) const;
    const Made& line_feeds(int count) const;
    Made& spare() const;
    static bool looks_same(const WireCell& shown, const WireCell& wanted) {
        if (shown.length != wanted.length || !(shown.pen == wanted.pen)) return false;
        for (int at = 0; at < shown.length; ++at)
            if (shown.bytes[at] != wanted.bytes[at]) return false;
        return true;
    }
    std::size_t glyph_cost(const WireCell& cell) const;
    long rewrite_cost(int from, int to, const std::vector<WireCell>& cells) const;
    bool may_erase(int col, int count, const std::vector<WireCell>& cells) const;
    bool try_erase(int row, int col, const std::vector<WireCell>& cells, int& next);
    void write_cell(int row, int col, const WireCell& cell);
    void emit(std::string_view text) { out_ += text; }
    WireCell& shown(int row, int col) { return shown_[static_cast<std::size_t>(row * cols_ + col)]; }
    const WireCell& shown(int row, int col) const { return shown_[static_cast<std::size_t>(row * cols_ + col)]; }

    Controls c_;
    bool mergeable_ = false;  // colour and attribute changes combine into one sequence
    Made cr_, home_;
    int lines_ = 0;
    int cols_ = 0;
    std::vector<WireCell> shown_;
    Position at_{};
    Pen pen_{};
    bool pen_known_ = false;
    int cursor_shown_ = -1;  // 1 shown, 0 hidden, -1 not known
    int no_erase_before_ = 0;  // on the row being written: where an erase is worth weighing again
    std::string out_;
    // Every string a frame weighs is made once and kept: a frame weighs many, and the
    // numbered ones take a parse of the terminal description.
    mutable std::unordered_map<std::uint64_t, Made> sgr_made_;  // each change of pen
    // The changes of pen looked up last, by a few bits of their key: a row changes
    // between a few pens, over and over.
    mutable std::array<Kept<27>, 64> recent_sgr_{};
    // The moves weighed, by where the cursor was and where it went.
    mutable std::array<Kept<19>, 256> known_moves_{};
    // The erases of a run of blanks, and the costs of moves along a row, that weighing
    // an erase looked up last.
    mutable std::array<Kept<11>, 16> recent_erases_{};
    struct KeptCost {
        std::uint64_t id = 0;  // 0: none kept
        std::size_t cost = 0;
    };
    mutable std::array<KeptCost, 32> recent_along_row_{};
    // A move that is not kept (off the terminal, or too long to keep), in one piece.
    mutable std::string unkept_move_;
    mutable std::vector<std::optional<Made>> horizontal_made_, vertical_made_, cup_made_, ech_made_, line_feeds_;
    // Strings for moves off the terminal's size, made each time: taken in turn, so that
    // the few that one move weighs are all there until it is sent.
    mutable std::array<Made, 8> spares_;
    mutable std::size_t next_spare_ = 0;
};

}  // namespace vexlor
