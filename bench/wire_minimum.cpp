#include "bench/wire_minimum.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace vexlor::bench {
namespace {

// Pens: PC foreground 0..15 and background 0..7.
constexpr int pens = 16 * 8;
int pen_of(int fg, int bg) { return fg * 8 + bg; }
int fg_of(int pen) { return pen / 8; }
int bg_of(int pen) { return pen % 8; }
constexpr int default_pen = 7 * 8 + 0;

// PC colour order to the terminal's (red and blue trade places).
int ansi(int pc) { return (pc & 0b1010) | ((pc & 1) << 2) | ((pc >> 2) & 1); }
std::string fg_parameter(int pc) { return pc < 8 ? "3" + std::to_string(ansi(pc)) : "9" + std::to_string(ansi(pc - 8)); }
std::string bg_parameter(int pc) { return "4" + std::to_string(ansi(pc)); }

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ";") + part;
    return out;
}

std::string sgr(int from, int to) {
    if (from == to) return {};
    std::vector<std::string> delta;
    if (fg_of(from) != fg_of(to)) delta.push_back(fg_parameter(fg_of(to)));
    if (bg_of(from) != bg_of(to)) delta.push_back(bg_parameter(bg_of(to)));
    std::vector<std::string> reset;
    if (fg_of(to) != 7) reset.push_back(fg_parameter(fg_of(to)));
    if (bg_of(to) != 0) reset.push_back(bg_parameter(bg_of(to)));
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

std::vector<Event> events_of(const e2e::Frame& before, const e2e::Frame& after, int cols, const std::vector<bool>& dirty) {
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
            write.fixed_pen = blank ? -1 : pen_of(cell.fg, cell.bg);
            write.bg = cell.bg;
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
        erase.bg = cell.bg;
        erase.after = Place{row, col, false};
        events.push_back(erase);
        if (end % cols == 0) {
            erase.kind = Event::Kind::el;
            erase.bytes = "\x1b[K";
            events.push_back(erase);
        }
    }
    (void)before;
    return events;
}

struct Best {
    long cost = LONG_MAX;
    int from_event = -2;  // -1: the start
    int from_pen = 0;
};

}  // namespace

Minimum minimum_bytes(const std::string& written, const e2e::Cost& cost, int cols, int rows) {
    e2e::Emulator start(cols, rows);
    start.feed(written);
    const std::size_t count = cost.after.size();
    std::vector<bool> dirty(count);
    int last_dirty = -1;
    for (std::size_t at = 0; at < count; ++at) {
        dirty[at] = !same_look(cost.before[at], cost.after[at]);
        if (dirty[at]) last_dirty = static_cast<int>(at);
    }
    const std::vector<Event> events = events_of(cost.before, cost.after, cols, dirty);
    const e2e::Cursor at_start = start.cursor();
    const e2e::Cell start_cell = start.pen();
    const int start_pen = start_cell.fg >= 0 && start_cell.bg >= 0 && start_cell.bg < 8 ? pen_of(start_cell.fg, start_cell.bg)
                                                                                       : default_pen;
    const Place start_place{at_start.row - 1, at_start.col - 1, false};

    std::array<std::array<long, pens>, pens> colour_cost{};
    for (int a = 0; a < pens; ++a)
        for (int b = 0; b < pens; ++b) colour_cost[a][b] = static_cast<long>(sgr(a, b).size());

    // The last cell before `at` that must be written: nothing may be left out behind.
    std::vector<int> dirty_before(count + 1, -1);
    for (std::size_t at = 1; at <= count; ++at) dirty_before[at] = dirty[at - 1] ? static_cast<int>(at - 1) : dirty_before[at - 1];

    std::vector<std::array<Best, pens>> best(events.size());
    for (std::size_t e = 0; e < events.size(); ++e) {
        const Event& event = events[e];
        const int floor = dirty_before[static_cast<std::size_t>(event.start)] + 1;
        const auto relax = [&](int from_event, const Place& place, const std::array<long, pens>& costs) {
            const long step = static_cast<long>(move(place, event.start / cols, event.start % cols,
                                                     event.kind == Event::Kind::cell, rows)
                                                    .size() +
                                               event.bytes.size());
            for (int to = 0; to < pens; ++to) {
                if (event.fixed_pen >= 0 ? to != event.fixed_pen : bg_of(to) != event.bg) continue;
                for (int from = 0; from < pens; ++from) {
                    if (costs[static_cast<std::size_t>(from)] == LONG_MAX) continue;
                    const long total = costs[static_cast<std::size_t>(from)] + step + colour_cost[from][to];
                    if (total < best[e][static_cast<std::size_t>(to)].cost)
                        best[e][static_cast<std::size_t>(to)] = Best{total, from_event, from};
                }
            }
        };
        if (floor == 0) {
            std::array<long, pens> costs;
            costs.fill(LONG_MAX);
            costs[static_cast<std::size_t>(start_pen)] = 0;
            relax(-1, start_place, costs);
        }
        for (std::size_t p = 0; p < e; ++p) {
            if (events[p].end > event.start || events[p].end < floor) continue;
            std::array<long, pens> costs;
            for (int pen = 0; pen < pens; ++pen) costs[static_cast<std::size_t>(pen)] = best[p][static_cast<std::size_t>(pen)].cost;
            relax(static_cast<int>(p), events[p].after, costs);
        }
    }

    // The cursor at the end: shown where the program shows it, or hidden.
    const auto ending = [&](const Place& place) {
        std::string out;
        if (cost.cursor.visible) out += move(place, cost.cursor.row - 1, cost.cursor.col - 1, false, rows);
        if (cost.cursor.visible != at_start.visible) out += cost.cursor.visible ? "\x1b[?25h" : "\x1b[?25l";
        return out;
    };
    long total = last_dirty < 0 ? static_cast<long>(ending(start_place).size()) : LONG_MAX;
    int last_event = -1;
    int last_pen = start_pen;
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (events[e].end <= last_dirty) continue;
        const long tail = static_cast<long>(ending(events[e].after).size());
        for (int pen = 0; pen < pens; ++pen) {
            const long here = best[e][static_cast<std::size_t>(pen)].cost;
            if (here == LONG_MAX || here + tail >= total) continue;
            total = here + tail;
            last_event = static_cast<int>(e);
            last_pen = pen;
        }
    }

    // The bytes, back from the end.
    std::vector<std::string> pieces;
    Place end_place = start_place;
    if (last_event >= 0) end_place = events[static_cast<std::size_t>(last_event)].after;
    for (int e = last_event, pen = last_pen; e >= 0;) {
        const Best& step = best[static_cast<std::size_t>(e)][static_cast<std::size_t>(pen)];
        const Place from = step.from_event >= 0 ? events[static_cast<std::size_t>(step.from_event)].after : start_place;
        const Event& event = events[static_cast<std::size_t>(e)];
        pieces.push_back(move(from, event.start / cols, event.start % cols, event.kind == Event::Kind::cell, rows) +
                         sgr(step.from_pen, pen) + event.bytes);
        e = step.from_event;
        pen = step.from_pen;
    }
    Minimum out;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) out.bytes += *piece;
    out.bytes += ending(end_place);

    start.feed(out.bytes);
    const e2e::Cursor now = start.cursor();
    out.proven = e2e::same_frame(e2e::frame_of(start), cost.after) && now.visible == cost.cursor.visible &&
                 (!now.visible || (now.row == cost.cursor.row && now.col == cost.cursor.col));
    (void)total;
    return out;
}

}  // namespace vexlor::bench
