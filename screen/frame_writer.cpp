#include "screen/frame_writer.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <utility>

#include "system/key_path.h"

namespace vexlor {
namespace {

// The slot of `table` for `id`, by Fibonacci hashing: the top bits of the product
// depend on every bit of the key. The table's size is a power of two.
template <typename Table>
auto& slot_of(Table& table, std::uint64_t id) {
    constexpr std::size_t size = std::tuple_size_v<Table>;
    static_assert(std::has_single_bit(size) && size > 1, "the slot is the product's top bits");
    return table[(id * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(size))];
}

// A select-graphic-rendition sequence in its plain form, ESC [ digits and semicolons m:
// such sequences combine into one, their parameters joined by semicolons.
bool plain_sgr(const std::string& text) {
    if (text.size() < 3 || text.compare(0, 2, "\x1b[") != 0 || text.back() != 'm') return false;
    return std::all_of(text.begin() + 2, text.end() - 1, [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

std::string sgr_parameters(const std::string& text) { return text.substr(2, text.size() - 3); }

// The part of sgr0 before its final ESC [ m (or ESC [ 0 m), when it ends so.
std::optional<std::string> sgr0_prefix(const std::string& sgr0) {
    for (const char* tail : {"\x1b[m", "\x1b[0m"}) {
        const std::string end = tail;
        if (sgr0.size() >= end.size() && sgr0.compare(sgr0.size() - end.size(), end.size(), end) == 0)
            return sgr0.substr(0, sgr0.size() - end.size());
    }
    return std::nullopt;
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The cheaper of two ways, either of which may be missing.
void keep_cheaper(std::optional<std::string>& best, std::optional<std::string> other, const FrameWriter& writer) {
    if (!other) return;
    if (!best || writer.wire_cost(*other) < writer.wire_cost(*best)) best = std::move(other);
}

std::optional<std::string> made(const Controls::Numbered& control, int value) {
    if (!control) return std::nullopt;
    std::string text = control(value);
    if (text.empty()) return std::nullopt;
    return text;
}

// The longest run of cells that a move can beat: a cursor move is at most this long.
constexpr int longest_rewrite = 10;

}  // namespace

FrameWriter::FrameWriter(Controls controls) : c_(std::move(controls)) {
    const auto sample = [](const Controls::Numbered& control) { return control ? control(1) : std::string("\x1b[m"); };
    mergeable_ = plain_sgr(sample(c_.setaf)) && plain_sgr(sample(c_.setab)) && sgr0_prefix(c_.sgr0).has_value() &&
                 (c_.bold.empty() || plain_sgr(c_.bold)) && (c_.rev.empty() || plain_sgr(c_.rev));
    cr_ = weighed(c_.cr);
    home_ = weighed(c_.home);
}

FrameWriter::Made FrameWriter::weighed(std::string text) const {
    Made out;
    out.cost = wire_cost(text);
    out.possible = text.find('\x01') == std::string::npos;
    out.text = std::move(text);
    return out;
}

FrameWriter::Made& FrameWriter::spare() const {
    next_spare_ = (next_spare_ + 1) % spares_.size();
    return spares_[next_spare_];
}

// A move weighed but not kept, as one piece (in a buffer that keeps its room).
VEXLOR_OFF_KEY_PATH FrameWriter::Piece FrameWriter::flatten(const Route& route) const {
    unkept_move_.clear();
    for (int part = 0; part < route.count; ++part) unkept_move_ += *route.parts[part];
    return {unkept_move_, route.cost};
}

void FrameWriter::reset(int lines, int cols, const Pen& blank) {
    lines_ = lines;
    cols_ = cols;
    WireCell cell;
    cell.pen = blank;
    shown_.assign(static_cast<std::size_t>(lines * cols), cell);
    horizontal_made_.clear();
    vertical_made_.clear();
    cup_made_.clear();
    ech_made_.clear();
    known_moves_.fill({});
    recent_erases_.fill({});
    recent_along_row_.fill({});
    at_ = {};
    pen_known_ = false;
    cursor_shown_ = -1;
}

std::size_t FrameWriter::wire_cost(const std::string& text) const {
    if (!c_.lf_returns) return text.size();
    return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void FrameWriter::clear(const Pen& plain) {
    emit(sgr(pen_, pen_known_, plain).text);
    emit(c_.clear);
    pen_ = plain;
    pen_known_ = true;
    WireCell blank;
    blank.pen = plain;
    std::fill(shown_.begin(), shown_.end(), blank);
    at_ = {0, 0, true, false};
}

void FrameWriter::assume_pen(const Pen& pen) {
    pen_ = pen;
    pen_known_ = true;
}

void FrameWriter::forget_cursor() {
    at_ = {};
    pen_known_ = false;
    cursor_shown_ = -1;
}

void FrameWriter::reset_pen() {
    emit(c_.sgr0);
    pen_ = Pen{};
    pen_known_ = true;
}

// The next frame's bytes go into room for as many as this one's, so that collecting them
// takes one allocation instead of one each time the string grows.
std::string FrameWriter::take() {
    std::string frame = std::exchange(out_, std::string());
    out_.reserve(frame.size());
    return frame;
}

// The shortest way from the pen the terminal has to `to`: only what changed, or a reset
// and then everything `to` has, whichever is shorter; in one sequence where they combine.
VEXLOR_KEY_PATH FrameWriter::Piece FrameWriter::sgr(const Pen& from, bool from_known, const Pen& to) const {
    if (from_known && from == to) return {};
    const auto key = [](const Pen& pen) {
        return static_cast<std::uint32_t>((pen.fg + 1) & 0x1FF) << 3 | static_cast<std::uint32_t>((pen.bg + 1) & 0x1FF) << 12 |
               (pen.bold ? 1u : 0u) | (pen.reverse ? 2u : 0u) | (pen.acs ? 4u : 0u);
    };
    const std::uint64_t id = static_cast<std::uint64_t>(key(from)) << 32 | key(to) | (from_known ? 1ull << 63 : 0);
    // Marked, as a kept id of 0 is an empty slot (and a change to no colours from an
    // unknown pen has the key 0).
    const std::uint64_t kept_id = id | 1ull << 62;
    Kept<27>& recent = slot_of(recent_sgr_, kept_id);
    if (recent.id == kept_id) return recent.piece();
    const Made& made = made_sgr(from, from_known, to, id);
    recent.keep(kept_id, made.text, made.cost);
    return {made.text, made.cost};
}

// A change of pen that is not among the recent ones: made once, and kept by its key.
VEXLOR_OFF_KEY_PATH const FrameWriter::Made& FrameWriter::made_sgr(const Pen& from, bool from_known, const Pen& to,
                                                                   std::uint64_t id) const {
    auto known = sgr_made_.find(id);
    if (known == sgr_made_.end()) known = sgr_made_.emplace(id, weighed(make_sgr(from, from_known, to))).first;
    return known->second;
}

std::string FrameWriter::make_sgr(const Pen& from, bool from_known, const Pen& to) const {
    const auto join = [this](bool reset, const std::vector<std::string>& parts) {
        std::string out;
        if (mergeable_) {
            std::string joined;
            for (const std::string& part : parts) joined += (joined.empty() ? "" : ";") + sgr_parameters(part);
            if (reset) return parts.empty() ? c_.sgr0 : *sgr0_prefix(c_.sgr0) + "\x1b[0;" + joined + "m";
            return parts.empty() ? std::string() : "\x1b[" + joined + "m";
        }
        if (reset) out = c_.sgr0;
        for (const std::string& part : parts) out += part;
        return out;
    };
    const auto colours = [this, &to](const Pen* old, std::vector<std::string>& parts) {
        if (to.bold && !(old && old->bold)) parts.push_back(c_.bold);
        if (to.reverse && !(old && old->reverse)) parts.push_back(c_.rev);
        if (to.fg >= 0 && !(old && old->fg == to.fg)) parts.push_back(c_.setaf(to.fg));
        if (to.bg >= 0 && !(old && old->bg == to.bg)) parts.push_back(c_.setab(to.bg));
    };
    // The line-drawing set: sgr0 may leave it as it was, so after a reset it is set either way.
    const auto charset = [this, &to](bool known, bool was) {
        if (known && was == to.acs) return std::string();
        return to.acs ? c_.smacs : c_.rmacs;
    };

    std::vector<std::string> reset_parts;
    colours(nullptr, reset_parts);
    const bool sgr0_ends_acs = !c_.rmacs.empty() && c_.sgr0.find(c_.rmacs) != std::string::npos;
    std::string best = join(true, reset_parts) + charset(sgr0_ends_acs, false);

    const bool can_delta = from_known && !(from.bold && !to.bold) && !(from.reverse && !to.reverse) &&
                           !(from.fg >= 0 && to.fg < 0) && !(from.bg >= 0 && to.bg < 0);
    if (can_delta) {
        std::vector<std::string> parts;
        colours(&from, parts);
        std::string delta = join(false, parts) + charset(true, from.acs);
        if (wire_cost(delta) <= wire_cost(best)) best = std::move(delta);
    }
    return best;
}

// The moves are the same on every frame: each is weighed once and kept.
// A move off the terminal's size is made each time, in a spare string.
const FrameWriter::Made& FrameWriter::vertical(int from, int to) const {
    const std::size_t key = static_cast<std::size_t>(from * (lines_ + 1) + to);
    if (from < 0 || to < 0 || from > lines_ || to > lines_) return spare() = weighed(make_vertical(from, to));
    if (vertical_made_.size() <= key) vertical_made_.resize(static_cast<std::size_t>((lines_ + 1) * (lines_ + 1)));
    std::optional<Made>& entry = vertical_made_[key];
    if (!entry) entry = weighed(make_vertical(from, to));
    return *entry;
}

VEXLOR_OFF_KEY_PATH const FrameWriter::Made& FrameWriter::horizontal(int from, int to) const {
    const std::size_t key = static_cast<std::size_t>(from * (cols_ + 1) + to);
    if (from < 0 || to < 0 || from > cols_ || to > cols_) return spare() = weighed(make_horizontal(from, to));
    if (horizontal_made_.size() <= key) horizontal_made_.resize(static_cast<std::size_t>((cols_ + 1) * (cols_ + 1)));
    std::optional<Made>& entry = horizontal_made_[key];
    if (!entry) entry = weighed(make_horizontal(from, to));
    return *entry;
}

VEXLOR_OFF_KEY_PATH const FrameWriter::Made& FrameWriter::ech(int count) const {
    if (count < 0 || count > cols_) return spare() = weighed(c_.ech(count));
    if (ech_made_.size() <= static_cast<std::size_t>(count)) ech_made_.resize(static_cast<std::size_t>(cols_ + 1));
    std::optional<Made>& entry = ech_made_[static_cast<std::size_t>(count)];
    if (!entry) entry = weighed(c_.ech(count));
    return *entry;
}

// The erase of `count` blanks (nothing, on a terminal without one), kept among the last
// ones weighed.
VEXLOR_KEY_PATH FrameWriter::Piece FrameWriter::erase_of(int count) const {
    const std::uint64_t id = 1 | static_cast<std::uint64_t>(static_cast<std::uint32_t>(count)) << 1;
    Kept<11>& recent = slot_of(recent_erases_, id);
    if (recent.id == id) return recent.piece();
    const Made& made = ech(count);
    recent.keep(id, made.text, made.cost);
    return {made.text, made.cost};
}

// What the cheapest move along a row from column `from` to `to` costs, kept among the
// last ones weighed.
VEXLOR_KEY_PATH std::size_t FrameWriter::along_row_cost(int from, int to) const {
    const std::uint64_t id = 1 | static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 1 |
                             static_cast<std::uint64_t>(static_cast<std::uint32_t>(to)) << 33;
    KeptCost& recent = slot_of(recent_along_row_, id);
    if (recent.id != id) recent = {id, horizontal(from, to).cost};
    return recent.cost;
}

std::string FrameWriter::make_vertical(int from, int to) const {
    std::optional<std::string> best;
    if (from == to) return {};
    if (to > from) {
        if (!c_.lf_returns && to - from <= longest_rewrite) best = std::string(static_cast<std::size_t>(to - from), '\n');
        keep_cheaper(best, made(c_.cud, to - from), *this);
    } else {
        if (!c_.cuu1.empty() && from - to <= longest_rewrite) best = repeated(c_.cuu1, from - to);
        keep_cheaper(best, made(c_.cuu, from - to), *this);
    }
    keep_cheaper(best, made(c_.vpa, to), *this);
    return best ? *best : std::string("\x01");  // no way: never the cheapest
}

std::string FrameWriter::make_horizontal(int from, int to) const {
    std::optional<std::string> best;
    if (from == to) return {};
    if (to > from) {
        if (to - from == 1 && !c_.cuf1.empty()) best = c_.cuf1;
        keep_cheaper(best, made(c_.cuf, to - from), *this);
    } else {
        if (!c_.cub1.empty() && from - to <= longest_rewrite) best = repeated(c_.cub1, from - to);
        keep_cheaper(best, made(c_.cub, from - to), *this);
        if (!c_.cr.empty()) {
            if (to == 0) keep_cheaper(best, c_.cr, *this);
            else if (c_.cuf) keep_cheaper(best, c_.cr + (to == 1 && !c_.cuf1.empty() ? c_.cuf1 : c_.cuf(to)), *this);
        }
    }
    keep_cheaper(best, made(c_.hpa, to), *this);
    return best ? *best : std::string(64, '\x01');
}

// The cheapest move of the cursor to (row, col). `to_write`: a glyph is written there
// next, so a pending wrap to the next row's first column is a move of no bytes. The ways
// are weighed by their costs alone; of two that cost the same, the first one weighed.
VEXLOR_KEY_PATH FrameWriter::Piece FrameWriter::move(int row, int col, bool to_write) const {
    // A move within the terminal is the same every time it is made from the same place:
    // it is weighed once and its bytes kept.
    constexpr int most = 1 << 15;
    const bool on_terminal = row >= 0 && col >= 0 && row < lines_ && col < cols_ && lines_ < most && cols_ < most;
    const bool from_terminal = !at_.known || (at_.row >= 0 && at_.col >= 0 && at_.row < lines_ && at_.col < cols_);
    if (!on_terminal || !from_terminal) return flatten(weigh_move(row, col, to_write));
    const std::uint64_t id = 1 | (at_.known ? 2u : 0u) | (at_.wrap_pending ? 4u : 0u) | (to_write ? 8u : 0u) |
                             static_cast<std::uint64_t>(at_.known ? at_.row : 0) << 4 |
                             static_cast<std::uint64_t>(at_.known ? at_.col : 0) << 19 |
                             static_cast<std::uint64_t>(row) << 34 | static_cast<std::uint64_t>(col) << 49;
    Kept<19>& known = slot_of(known_moves_, id);
    if (known.id == id) return known.piece();
    const Piece weighed = flatten(weigh_move(row, col, to_write));
    known.keep(id, weighed.text, weighed.cost);
    return weighed;
}

FrameWriter::Route FrameWriter::weigh_move(int row, int col, bool to_write) const {
    Route best;
    bool found = false;
    const auto keep = [&](const Route& other) {
        if (!found || other.cost < best.cost) best = other;
        found = true;
    };
    if (c_.cup) {
        const std::size_t key = static_cast<std::size_t>(row * cols_ + col);
        const Made* address = nullptr;
        if (row >= 0 && col >= 0 && row < lines_ && col < cols_) {
            if (cup_made_.size() <= key) cup_made_.resize(static_cast<std::size_t>(lines_ * cols_));
            if (!cup_made_[key]) cup_made_[key] = weighed(c_.cup(row, col));
            address = &*cup_made_[key];
        } else {
            address = &(spare() = weighed(c_.cup(row, col)));
        }
        Route way;
        way.add(address->text, address->cost);
        keep(way);
    }
    if (row == 0 && col == 0 && !c_.home.empty()) {
        Route way;
        way.add(home_.text, home_.cost);
        keep(way);
    }
    // A way of up to three pieces, each one possible.
    const auto consider = [&](const Made& first, const Made& second, const Made* third) {
        if (!first.possible || !second.possible || (third && !third->possible)) return;
        Route way;
        way.add(first.text, first.cost);
        way.add(second.text, second.cost);
        if (third) way.add(third->text, third->cost);
        keep(way);
    };
    if (at_.known && at_.wrap_pending) {
        if (to_write && row == at_.row + 1 && col == 0 && row < lines_) return {};
        if (!c_.cr.empty()) consider(cr_, vertical(at_.row, row), &horizontal(0, col));
    } else if (at_.known) {
        if (row == at_.row && col == at_.col) return {};
        consider(vertical(at_.row, row), horizontal(at_.col, col), nullptr);
        if (!c_.cr.empty() && col < at_.col) consider(cr_, vertical(at_.row, row), &horizontal(0, col));
        if (c_.lf_returns && row > at_.row && row - at_.row <= longest_rewrite)
            consider(line_feeds(row - at_.row), horizontal(0, col), nullptr);
    }
    return best;
}

// `count` line feeds, as a move down to the next rows' first column.
const FrameWriter::Made& FrameWriter::line_feeds(int count) const {
    // Sized once for the longest run of line feeds weighed: a move being weighed points
    // into it.
    if (line_feeds_.size() <= static_cast<std::size_t>(count))
        line_feeds_.resize(static_cast<std::size_t>(std::max(count, longest_rewrite)) + 1);
    std::optional<Made>& entry = line_feeds_[static_cast<std::size_t>(count)];
    if (!entry) entry = weighed(std::string(static_cast<std::size_t>(count), '\n'));
    return *entry;
}

// The bytes that writing cells [from, to) again costs, with the colour change that the
// cell at `to` then needs.
VEXLOR_KEY_PATH long FrameWriter::rewrite_cost(int from, int to, const std::vector<WireCell>& cells) const {
    std::size_t cost = 0;
    Pen now = pen_;
    bool known = pen_known_;
    for (int col = from; col < to; ++col) {
        const WireCell& cell = cells[static_cast<std::size_t>(col)];
        cost += sgr(now, known, cell.pen).cost + glyph_cost(cell);
        now = cell.pen;
        known = true;
    }
    cost += sgr(now, known, cells[static_cast<std::size_t>(to)].pen).cost;
    return static_cast<long>(cost);
}

// The bytes the terminal receives for a cell's glyph.
VEXLOR_KEY_PATH std::size_t FrameWriter::glyph_cost(const WireCell& cell) const {
    const auto length = static_cast<std::size_t>(cell.length);
    if (!c_.lf_returns) return length;
    return length + static_cast<std::size_t>(std::count(cell.bytes, cell.bytes + length, '\n'));
}

inline void FrameWriter::write_cell(int row, int col, const WireCell& cell) {
    if (!pen_known_ || !(pen_ == cell.pen)) {
        emit(sgr(pen_, pen_known_, cell.pen).text);
        pen_ = cell.pen;
        pen_known_ = true;
    }
    if (cell.length == 1) out_.push_back(cell.bytes[0]);
    else out_.append(cell.bytes, cell.length);
    shown(row, col) = cell;
    if (col + 1 < cols_) at_ = {row, col + 1, true, false};
    else if (c_.autowrap_glitch) at_ = {row, col, true, true};
    else at_ = {};
}

// Whether an erase can start at `col` at all, before try_erase searches the run: on a
// terminal that erases in the current background, not inside a run already weighed and
// written out, a blank of plain colours (an erased cell takes the pen's colours but none
// of its attributes), and the start of at least five blanks of one pen (no erase sequence
// is shorter than four). Most blanks are ruled out here in a few comparisons.
inline bool FrameWriter::may_erase(int col, int count, const std::vector<WireCell>& cells) const {
    if (!c_.back_colour_erase || col < no_erase_before_ || col + 4 >= count) return false;
    const WireCell& first = cells[static_cast<std::size_t>(col)];
    const WireCell& fifth = cells[static_cast<std::size_t>(col + 4)];
    return first.blank() && first.pen.bg >= 0 && !first.pen.reverse && !first.pen.bold && fifth.blank() &&
           fifth.pen == first.pen;
}

// A run of blanks erased instead of written, where the terminal erases in the current
// background and erasing is shorter: ECH for the run, or EL when the row is blank to its
// end. The cursor stays where it was. `next` is the first column after what was erased.
// Called only where may_erase holds.
VEXLOR_KEY_PATH bool FrameWriter::try_erase(int row, int col, const std::vector<WireCell>& cells, int& next) {
    const WireCell& first = cells[static_cast<std::size_t>(col)];
    const int count = std::min(static_cast<int>(cells.size()), cols_);
    int end = col;
    while (end < count && cells[static_cast<std::size_t>(end)].blank() && cells[static_cast<std::size_t>(end)].pen == first.pen)
        ++end;
    if (end - col < 4) return false;
    // Without an erase: the blanks up to the last one that differs are written, and the
    // cursor moves on from there.
    int last = col;
    for (int at = col; at < end; ++at)
        if (!looks_same(shown(row, at), cells[static_cast<std::size_t>(at)])) last = at;
    if (last + 1 - col <= 4) return false;  // no erase sequence is shorter than four blanks
    int dirty = end;  // the next cell after the run that needs writing
    while (dirty < count && looks_same(shown(row, dirty), cells[static_cast<std::size_t>(dirty)])) ++dirty;
    const bool to_row_end = end == count && count == cols_;

    const Pen& pen = first.pen;
    const long spaces =
        last + 1 - col + (dirty == last + 1 || dirty == count ? 0 : static_cast<long>(along_row_cost(last + 1, dirty)));
    long best = spaces;
    std::string_view erase;  // none chosen
    int erased_to = end;
    if (c_.ech) {
        const Piece run = erase_of(end - col);
        const long cost = static_cast<long>(run.cost) + (dirty == count ? 0 : static_cast<long>(along_row_cost(col, dirty)));
        if (cost < best) best = cost, erase = run.text, erased_to = end;
    }
    if (to_row_end && !c_.el.empty() && static_cast<long>(wire_cost(c_.el)) < best) {
        erase = c_.el;
        erased_to = cols_;
    }
    if (erase.empty()) {
        no_erase_before_ = end;
        return false;
    }
    emit(sgr(pen_, pen_known_, pen).text);
    emit(erase);
    pen_ = pen;
    pen_known_ = true;
    WireCell blank;
    blank.pen = pen;
    for (int at = col; at < erased_to; ++at) shown(row, at) = blank;
    at_ = {row, col, true, false};
    next = erased_to;
    return true;
}

VEXLOR_KEY_PATH void FrameWriter::put_row(int row, const std::vector<WireCell>& cells) {
    if (row < 0 || row >= lines_) return;
    const int count = std::min(static_cast<int>(cells.size()), cols_);
    no_erase_before_ = 0;
    for (int col = 0; col < count;) {
        const WireCell& cell = cells[static_cast<std::size_t>(col)];
        if (looks_same(shown(row, col), cell)) {
            ++col;
            continue;
        }
        const bool there = at_.known && !at_.wrap_pending && at_.row == row && at_.col == col;
        // A pending wrap takes the cursor to this cell only with the glyph written there:
        // an erase from here needs the cursor moved first.
        bool wrapping = false;
        if (!there) {
            const Piece step = move(row, col, true);
            const bool behind = at_.known && !at_.wrap_pending && at_.row == row && at_.col < col &&
                                col - at_.col <= longest_rewrite;
            const long by_move = static_cast<long>(step.cost + sgr(pen_, pen_known_, cell.pen).cost);
            if (behind && rewrite_cost(at_.col, col, cells) <= by_move) {
                for (int again = at_.col; again < col; ++again)
                    write_cell(row, again, cells[static_cast<std::size_t>(again)]);
            } else {
                wrapping = at_.known && at_.wrap_pending && step.cost == 0;
                emit(step.text);
                at_ = {row, col, true, false};
            }
        }
        int next = col;
        if (!wrapping && may_erase(col, count, cells) && try_erase(row, col, cells, next)) {
            col = next;
            continue;
        }
        write_cell(row, col, cell);
        ++col;
    }
}

VEXLOR_KEY_PATH void FrameWriter::place_cursor(int row, int col, bool visible) {
    if (!visible) {
        if (cursor_shown_ != 0) emit(c_.civis);
        cursor_shown_ = 0;
        return;
    }
    emit(move(row, col, false).text);
    at_ = {row, col, true, false};
    if (cursor_shown_ != 1) emit(c_.cnorm);
    cursor_shown_ = 1;
}

}  // namespace vexlor
