#include "bench/wire_minimum.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

#include "harness/colours.h"

namespace vexlor::bench {
namespace {

// Pens: PC foreground 0..15 or the terminal's own (16), background 0..7 or its own (8).
constexpr int fgs = 17, bgs = 9;
constexpr int pens = fgs * bgs;
constexpr int own_fg = 16, own_bg = 8;
int pen_of(int fg, int bg) { return fg * bgs + bg; }
int fg_of(int pen) { return pen / bgs; }
int bg_of(int pen) { return pen % bgs; }

// The pen a reset leaves: the terminal's own colours, or light grey on black where they
// are taken to be those.
int reset_pen(DefaultColours defaults) { return defaults == DefaultColours::grey_on_black ? pen_of(7, 0) : pen_of(own_fg, own_bg); }

// Whether a pen can be told apart on the terminal: with the default colours taken for
// light grey on black, a pen that names them is the one that names grey and black.
bool usable(int pen, DefaultColours defaults) {
    return defaults == DefaultColours::unknown || (fg_of(pen) != own_fg && bg_of(pen) != own_bg);
}

// A cell's colours as the model numbers them.
int fg_index(int fg) { return fg == e2e::own_colour ? own_fg : fg; }
int bg_index(int bg) { return bg == e2e::own_colour ? own_bg : bg; }

// PC colour order to the terminal's (red and blue trade places).
int ansi(int pc) { return (pc & 0b1010) | ((pc & 1) << 2) | ((pc >> 2) & 1); }
std::string fg_parameter(int pc) {
    if (pc == own_fg) return "39";
    return pc < 8 ? "3" + std::to_string(ansi(pc)) : "9" + std::to_string(ansi(pc - 8));
}
std::string bg_parameter(int pc) { return pc == own_bg ? "49" : "4" + std::to_string(ansi(pc)); }

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ";") + part;
    return out;
}

// One SGR from pen `from` to `to`: the changed colours alone, or a reset and what differs
// from the pen the reset leaves, whichever is shorter.
std::string sgr(int from, int to, DefaultColours defaults) {
    if (from == to) return {};
    std::vector<std::string> delta;
    if (fg_of(from) != fg_of(to)) delta.push_back(fg_parameter(fg_of(to)));
    if (bg_of(from) != bg_of(to)) delta.push_back(bg_parameter(bg_of(to)));
    const int plain = reset_pen(defaults);
    std::vector<std::string> reset;
    if (fg_of(to) != fg_of(plain)) reset.push_back(fg_parameter(fg_of(to)));
    if (bg_of(to) != bg_of(plain)) reset.push_back(bg_parameter(bg_of(to)));
    const std::string by_delta = "\x1b[" + joined(delta) + "m";
    const std::string by_reset = reset.empty() ? std::string("\x1b[m") : "\x1b[;" + joined(reset) + "m";
    return by_reset.size() < by_delta.size() ? by_reset : by_delta;
}

std::string number(int n) { return n == 1 ? std::string() : std::to_string(n); }

struct Place {
    int row = 0;
    int col = 0;
    bool pending = false;  // written at the last column: the next glyph wraps
};

std::string cheaper(const std::string& a, const std::string& b) { return b.size() < a.size() ? b : a; }

std::string horizontal(int from, int to) {
    if (from == to) return {};
    std::string best = "\x1b[" + number(to + 1) + "G";
    if (to > from) {
        best = cheaper(best, "\x1b[" + number(to - from) + "C");
    } else {
        best = cheaper(best, std::string(static_cast<std::size_t>(from - to), '\b'));
        best = cheaper(best, "\x1b[" + number(from - to) + "D");
        best = cheaper(best, "\r" + horizontal(0, to));
    }
    return best;
}

std::string vertical(int from, int to) {
    if (from == to) return {};
    std::string best = "\x1b[" + number(to + 1) + "d";
    if (to > from) {
        best = cheaper(best, std::string(static_cast<std::size_t>(to - from), '\n'));
        best = cheaper(best, "\x1b[" + number(to - from) + "B");
    } else {
        best = cheaper(best, "\x1b[" + number(from - to) + "A");
    }
    return best;
}

std::string cup(int row, int col) {
    if (row == 0 && col == 0) return "\x1b[H";
    if (col == 0) return "\x1b[" + std::to_string(row + 1) + "H";
    return "\x1b[" + (row == 0 ? std::string() : std::to_string(row + 1)) + ";" + std::to_string(col + 1) + "H";
}

std::string move(const Place& from, int row, int col, bool to_write, int rows) {
    std::string best = cup(row, col);
    if (from.pending) {
        if (to_write && row == from.row + 1 && col == 0 && row < rows) return {};
        return cheaper(best, "\r" + vertical(from.row, row) + horizontal(0, col));
    }
    if (from.row == row && from.col == col) return {};
    best = cheaper(best, vertical(from.row, row) + horizontal(from.col, col));
    best = cheaper(best, "\r" + vertical(from.row, row) + horizontal(0, col));
    return best;
}

// One thing written: a cell, or an erase of the cells [start, end).
struct Event {
    enum class Kind { cell, ech, el } kind = Kind::cell;
    int start = 0;
    int end = 0;
    std::string bytes;        // the glyph, or the erasing sequence
    int fixed_pen = -1;       // a glyph's own pen; -1: any foreground on `bg`
    int bg = 0;
    Place after{};
};

bool same_look(const e2e::Cell& a, const e2e::Cell& b) {
    if (a.ch == U' ' && b.ch == U' ') return a.bg == b.bg;
    return a.ch == b.ch && a.fg == b.fg && a.bg == b.bg && a.bold == b.bold;
}

std::vector<Event> events_of(const e2e::Frame& after, int cols, const std::vector<bool>& dirty) {
    std::vector<Event> events;
    const int cells = static_cast<int>(after.size());
    for (int at = 0; at < cells; ++at) {
        const int row = at / cols;
        const int col = at % cols;
        // A cell that needs no change is written again only near one that does, on its row:
        // before it (cheaper than a move) or after it (on to the margin, to wrap).
        bool wanted = dirty[static_cast<std::size_t>(at)];
        for (int near = 1; !wanted && near <= 10; ++near)
            wanted = (col + near < cols && dirty[static_cast<std::size_t>(at + near)]) ||
                     (col - near >= 0 && dirty[static_cast<std::size_t>(at - near)]);
        const e2e::Cell& cell = after[static_cast<std::size_t>(at)];
        const bool blank = cell.ch == U' ';
        if (wanted) {
            Event write;
            write.start = at;
            write.end = at + 1;
            write.bytes = e2e::utf8(cell.ch);
            write.fixed_pen = blank ? -1 : pen_of(fg_index(cell.fg), bg_index(cell.bg));
            write.bg = bg_index(cell.bg);
            write.after = col + 1 < cols ? Place{row, col + 1, false} : Place{row, col, true};
            events.push_back(write);
        }
        if (!blank || !wanted) continue;
        int end = at;
        while (end < cells && (end == at || end % cols != 0) && after[static_cast<std::size_t>(end)].ch == U' ' &&
               after[static_cast<std::size_t>(end)].bg == cell.bg)
            ++end;
        if (end - at < 2) continue;
        Event erase;
        erase.kind = Event::Kind::ech;
        erase.start = at;
        erase.end = end;
        erase.bytes = "\x1b[" + number(end - at) + "X";
        erase.bg = bg_index(cell.bg);
        erase.after = Place{row, col, false};
        events.push_back(erase);
        if (end % cols == 0) {
            erase.kind = Event::Kind::el;
            erase.bytes = "\x1b[K";
            events.push_back(erase);
        }
    }
    return events;
}

struct Best {
    long cost = LONG_MAX;
    int from_event = -2;  // -1: the start
    int from_pen = 0;
};

using PenCosts = std::array<long, pens>;

// What the terminal holds before the cells are written, and what it cost to get there.
struct Start {
    e2e::Frame screen;
    Place place{};
    bool cursor_visible = true;
    PenCosts costs{};                // for each pen the terminal may draw in: the bytes spent so far
    std::array<std::string, pens> prefix{};  // and those bytes
};

// The wanted screen and cursor.
struct Goal {
    const e2e::Frame& screen;
    e2e::Cursor cursor;
};

struct Plan {
    long cost = LONG_MAX;
    std::string bytes;
};

class Planner {
public:
    Planner(DefaultColours defaults, int cols, int rows) : defaults_(defaults), cols_(cols), rows_(rows) {
        for (int a = 0; a < pens; ++a)
            for (int b = 0; b < pens; ++b) colour_cost_[a][b] = static_cast<long>(sgr(a, b, defaults).size());
    }

    // Dynamic programming over the events in screen order and the pen after each.
    Plan plan(const Start& start, const Goal& goal) const {
        const std::size_t count = goal.screen.size();
        std::vector<bool> dirty(count);
        int last_dirty = -1;
        for (std::size_t at = 0; at < count; ++at) {
            dirty[at] = !same_look(start.screen[at], goal.screen[at]);
            if (dirty[at]) last_dirty = static_cast<int>(at);
        }
        const std::vector<Event> events = events_of(goal.screen, cols_, dirty);
        // The last cell before `at` that must be written: nothing may be left out behind.
        std::vector<int> dirty_before(count + 1, -1);
        for (std::size_t at = 1; at <= count; ++at)
            dirty_before[at] = dirty[at - 1] ? static_cast<int>(at - 1) : dirty_before[at - 1];

        std::vector<std::array<Best, pens>> best(events.size());
        for (std::size_t e = 0; e < events.size(); ++e) {
            const Event& event = events[e];
            const int floor = dirty_before[static_cast<std::size_t>(event.start)] + 1;
            if (floor == 0) relax(best[e], event, -1, start.place, start.costs);
            for (std::size_t p = 0; p < e; ++p) {
                if (events[p].end > event.start || events[p].end < floor) continue;
                PenCosts costs;
                for (int pen = 0; pen < pens; ++pen) costs[static_cast<std::size_t>(pen)] = best[p][static_cast<std::size_t>(pen)].cost;
                relax(best[e], event, static_cast<int>(p), events[p].after, costs);
            }
        }

        // The cursor at the end: shown where the program shows it, or hidden.
        const auto ending = [&](const Place& place) {
            std::string out;
            if (goal.cursor.visible) out += move(place, goal.cursor.row - 1, goal.cursor.col - 1, false, rows_);
            if (goal.cursor.visible != start.cursor_visible) out += goal.cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
            return out;
        };
        Plan out;
        int last_event = -1;
        int last_pen = 0;
        if (last_dirty < 0) {
            for (int pen = 0; pen < pens; ++pen)
                if (start.costs[static_cast<std::size_t>(pen)] < out.cost) out.cost = start.costs[static_cast<std::size_t>(pen)], last_pen = pen;
            out.cost += static_cast<long>(ending(start.place).size());
        }
        for (std::size_t e = 0; e < events.size(); ++e) {
            if (events[e].end <= last_dirty) continue;
            const long tail = static_cast<long>(ending(events[e].after).size());
            for (int pen = 0; pen < pens; ++pen) {
                const long here = best[e][static_cast<std::size_t>(pen)].cost;
                if (here == LONG_MAX || here + tail >= out.cost) continue;
                out.cost = here + tail;
                last_event = static_cast<int>(e);
                last_pen = pen;
            }
        }

        // The bytes, back from the end.
        std::vector<std::string> pieces;
        Place end_place = start.place;
        if (last_event >= 0) end_place = events[static_cast<std::size_t>(last_event)].after;
        int pen = last_pen;
        for (int e = last_event; e >= 0;) {
            const Best& step = best[static_cast<std::size_t>(e)][static_cast<std::size_t>(pen)];
            const Place from = step.from_event >= 0 ? events[static_cast<std::size_t>(step.from_event)].after : start.place;
            const Event& event = events[static_cast<std::size_t>(e)];
            pieces.push_back(move(from, event.start / cols_, event.start % cols_, event.kind == Event::Kind::cell, rows_) +
                             sgr(step.from_pen, pen, defaults_) + event.bytes);
            e = step.from_event;
            pen = step.from_pen;
        }
        out.bytes = start.prefix[static_cast<std::size_t>(pen)];
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) out.bytes += *piece;
        out.bytes += ending(end_place);
        return out;
    }

private:
    void relax(std::array<Best, pens>& into, const Event& event, int from_event, const Place& place, const PenCosts& costs) const {
        const long step = static_cast<long>(
            move(place, event.start / cols_, event.start % cols_, event.kind == Event::Kind::cell, rows_).size() +
            event.bytes.size());
        for (int to = 0; to < pens; ++to) {
            if (!usable(to, defaults_)) continue;
            if (event.fixed_pen >= 0 ? to != event.fixed_pen : bg_of(to) != event.bg) continue;
            for (int from = 0; from < pens; ++from) {
                if (costs[static_cast<std::size_t>(from)] == LONG_MAX) continue;
                const long total = costs[static_cast<std::size_t>(from)] + step + colour_cost_[from][to];
                if (total < into[static_cast<std::size_t>(to)].cost) into[static_cast<std::size_t>(to)] = Best{total, from_event, from};
            }
        }
    }

    DefaultColours defaults_;
    int cols_;
    int rows_;
    std::array<std::array<long, pens>, pens> colour_cost_{};
};

e2e::Frame frame_apart(const std::string& bytes, int cols, int rows, DefaultColours defaults, e2e::Cursor* cursor = nullptr,
                       int* pen = nullptr) {
    e2e::Emulator screen(cols, rows);
    if (defaults == DefaultColours::unknown) screen.keep_default_colours_apart();
    screen.feed(bytes);
    if (cursor) *cursor = screen.cursor();
    if (pen) {
        const e2e::Cell at = screen.pen();
        *pen = at.fg >= 0 && at.bg >= 0 ? pen_of(fg_index(at.fg), bg_index(at.bg)) : reset_pen(defaults);
    }
    return e2e::frame_of(screen);
}

}  // namespace

Minimum minimum_bytes(const std::string& written, const e2e::Cost& cost, int cols, int rows, DefaultColours defaults) {
    // The screens before and after as a terminal shows them whose own colours are taken
    // for grey on black, or are not known.
    e2e::Cursor at_start;
    int start_pen = 0;
    Start start;
    start.screen = frame_apart(written, cols, rows, defaults, &at_start, &start_pen);
    start.place = Place{at_start.row - 1, at_start.col - 1, false};
    start.cursor_visible = at_start.visible;
    start.costs.fill(LONG_MAX);
    start.costs[static_cast<std::size_t>(start_pen)] = 0;
    const e2e::Frame after = frame_apart(written + cost.sent, cols, rows, defaults);
    const Goal goal{after, cost.cursor};
    const Planner planner(defaults, cols, rows);
    Plan best = planner.plan(start, goal);

    // Where the program erases the whole screen, so may the model: in any pen, before it
    // writes a cell (the cursor stays where it is).
    if (cost.repaint) {
        std::vector<bool> tried(bgs);
        for (const e2e::Cell& cell : after) {
            const int bg = bg_index(cell.bg);
            if (cell.ch != U' ' || bg < 0 || tried[static_cast<std::size_t>(bg)]) continue;
            tried[static_cast<std::size_t>(bg)] = true;
            Start cleared = start;
            e2e::Cell blank;
            blank.bg = cell.bg;
            std::fill(cleared.screen.begin(), cleared.screen.end(), blank);
            cleared.costs.fill(LONG_MAX);
            for (int pen = 0; pen < pens; ++pen) {
                if (bg_of(pen) != bg || !usable(pen, defaults)) continue;
                cleared.prefix[static_cast<std::size_t>(pen)] = sgr(start_pen, pen, defaults) + "\x1b[2J";
                cleared.costs[static_cast<std::size_t>(pen)] = static_cast<long>(cleared.prefix[static_cast<std::size_t>(pen)].size());
            }
            Plan plan = planner.plan(cleared, goal);
            if (plan.cost < best.cost) best = std::move(plan);
        }
    }

    Minimum out;
    out.bytes = std::move(best.bytes);
    e2e::Cursor now;
    const e2e::Frame replayed = frame_apart(written + out.bytes, cols, rows, defaults, &now);
    out.proven = e2e::same_frame(replayed, after) && now.visible == cost.cursor.visible &&
                 (!now.visible || (now.row == cost.cursor.row && now.col == cost.cursor.col));
    return out;
}

}  // namespace vexlor::bench
