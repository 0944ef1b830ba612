#include "reports/label_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vexlor {
namespace {

// Advance widths of DejaVu Sans for ' ' to '~', in 2048ths of the font size.
constexpr std::array<int, 95> ascii_widths = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
constexpr int widest_other = 2606;  // the widest glyph of code page 437's characters
constexpr double em = 2048;
constexpr double ascent = 0.76;   // of the font size, above the baseline
constexpr double descent = 0.24;  // below it

// What a label may not cover (other labels, the marks kept clear) and what it should
// rather not cover (dots), bucketed by squares of the page, so a candidate place is
// checked against its neighbours only.
class BoxGrid {
public:
    static constexpr int blocking = 0;  // the weight that rules a place out

    explicit BoxGrid(const Box& page)
        : page_(page),
          columns_(std::max(1, static_cast<int>(std::ceil((page.right - page.left) / cell)))),
          rows_(std::max(1, static_cast<int>(std::ceil((page.bottom - page.top) / cell)))),
          cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

    void add(const Box& box, int weight) {
        const int index = static_cast<int>(boxes_.size());
        boxes_.push_back({box, weight});
        for_cells(box, [&](std::size_t cell) { cells_[cell].push_back(index); });
    }

    // The weight of what `box` covers, or nothing when it covers a blocking box. A box lying in
    // several squares may count an obstacle more than once: that only makes it costlier.
    std::optional<int> cost(const Box& box) const {
        int total = 0;
        bool blocked = false;
        for_cells(box, [&](std::size_t cell) {
            for (int i : cells_[cell]) {
                const Entry& e = boxes_[static_cast<std::size_t>(i)];
                if (!e.box.overlaps(box)) continue;
                if (e.weight == blocking) blocked = true;
                total += e.weight;
            }
        });
        if (blocked) return std::nullopt;
        return total;
    }

private:
    static constexpr double cell = 24;
    struct Entry {
        Box box;
        int weight;
    };

    int column(double x) const { return std::clamp(static_cast<int>((x - page_.left) / cell), 0, columns_ - 1); }
    int row(double y) const { return std::clamp(static_cast<int>((y - page_.top) / cell), 0, rows_ - 1); }

    // Calls visit(i) for the index of every square `box` touches.
    template <typename Visit>
    void for_cells(const Box& box, Visit visit) const {
        for (int r = row(box.top); r <= row(box.bottom); ++r) {
            for (int c = column(box.left); c <= column(box.right); ++c) visit(static_cast<std::size_t>(r * columns_ + c));
        }
    }

    Box page_;
    int columns_, rows_;
    std::vector<std::vector<int>> cells_;
    std::vector<Entry> boxes_;
};

PlacedLabel label_in(const Box& box, Anchor anchor, double font_size) {
    const double x = anchor == Anchor::start ? box.left : anchor == Anchor::end ? box.right : (box.left + box.right) / 2;
    return {x, box.bottom - descent * font_size, anchor, box};
}

// The eight places around a dot, most wanted first: right, left, the four corners, above,
// below; as far out as the dot, or the mark over it, reaches (its corners too: a mark may
// be square).
std::array<PlacedLabel, 8> candidates(const LabelWish& w, const LabelStyle& s) {
    const double clear = std::max(s.dot_radius, w.clearance);
    const double h = s.font_size, reach = clear + s.gap, corner = clear + s.gap;
    const auto box = [&](double left, double top) { return Box{left, top, left + w.width, top + h}; };
    return {
        label_in(box(w.x + reach, w.y - h / 2), Anchor::start, h),
        label_in(box(w.x - reach - w.width, w.y - h / 2), Anchor::end, h),
        label_in(box(w.x + corner, w.y - corner - h), Anchor::start, h),
        label_in(box(w.x + corner, w.y + corner), Anchor::start, h),
        label_in(box(w.x - corner - w.width, w.y - corner - h), Anchor::end, h),
        label_in(box(w.x - corner - w.width, w.y + corner), Anchor::end, h),
        label_in(box(w.x - w.width / 2, w.y - reach - h), Anchor::middle, h),
        label_in(box(w.x - w.width / 2, w.y + reach), Anchor::middle, h),
    };
}

constexpr int dot_weight = 1;

// Of the places that nothing blocks, the one that covers the fewest dots, the first of
// those on a tie.
std::optional<PlacedLabel> best_place(const LabelWish& w, const LabelStyle& s, const Box& page, const BoxGrid& grid) {
    std::optional<PlacedLabel> best;
    int best_cost = 0;
    for (const PlacedLabel& c : candidates(w, s)) {
        if (!c.box.inside(page)) continue;
        const std::optional<int> cost = grid.cost(c.box);
        if (cost && (!best || *cost < best_cost)) best = c, best_cost = *cost;
        if (best && best_cost == 0) break;
    }
    return best;
}

}  // namespace

double text_width(std::string_view utf8, double font_size) {
    int units = 0;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E) {
            units += ascii_widths[byte - 0x20];
        } else if ((byte & 0xC0) != 0x80) {  // the first byte of any other character
            units += widest_other;
        }
    }
    return units * font_size / em;
}

Box text_box(double left, double baseline, double width, double font_size) {
    return {left, baseline - ascent * font_size, left + width, baseline + descent * font_size};
}

std::vector<std::optional<PlacedLabel>> place_labels(const std::vector<LabelWish>& wishes, const LabelStyle& style,
                                                     const Box& page, const std::vector<Box>& keep_clear) {
    BoxGrid grid(page);
    for (const Box& b : keep_clear) grid.add(b, BoxGrid::blocking);
    const double r = style.dot_radius;
    for (const LabelWish& w : wishes) grid.add({w.x - r, w.y - r, w.x + r, w.y + r}, dot_weight);
    std::vector<std::optional<PlacedLabel>> placed;
    placed.reserve(wishes.size());
    for (const LabelWish& w : wishes) {
        const std::optional<PlacedLabel> spot = best_place(w, style, page, grid);
        if (spot) grid.add(spot->box, BoxGrid::blocking);
        placed.push_back(spot);
    }
    return placed;
}

}  // namespace vexlor
