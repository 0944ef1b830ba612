#pragma once
// Names beside dots where dots crowd: each label goes to one of eight places around its
// dot where it covers no label placed before it and none of the marks kept clear, the
// one that covers the fewest other dots; a label with no such place is left out. Works in
// page pixels, y downwards.

#include <optional>
#include <string_view>
#include <vector>

namespace vexlor {

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;

    // Boxes that only touch along an edge do not overlap.
    bool overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool inside(const Box& outer) const {
        return left >= outer.left && right <= outer.right && top >= outer.top && bottom <= outer.bottom;
    }
};

// How a label's text is drawn: the font size in pixels and the room beside the dot (or
// beside the mark over it).
struct LabelStyle {
    double font_size = 8;
    double dot_radius = 1.6;
    double gap = 1.5;  // between the dot's edge and the text
};

// The width of `utf8` at `font_size` pixels: the advance widths of DejaVu Sans (the
// sans-serif face of a Debian desktop; Arial and Helvetica are narrower) for ASCII, and
// the widest glyph of code page 437 for anything else, so the estimate errs on the wide side.
double text_width(std::string_view utf8, double font_size);

// The box a line of text of `font_size` pixels fills around its baseline: from the height
// of the ascenders above it to the descenders below.
Box text_box(double left, double baseline, double width, double font_size);

enum class Anchor { start, middle, end };

// A placed label: where its text starts (or centres, or ends) on its baseline.
struct PlacedLabel {
    double x = 0, baseline = 0;
    Anchor anchor = Anchor::start;
    Box box;
};

struct LabelWish {
    double x = 0, y = 0;  // the dot's centre
    double width = 0;     // the text's width (text_width)
    double clearance = 0;  // the half size of a mark drawn over the dot, if wider than the dot
};

// Places the labels in order, each inside `page`, never over another label or any box of
// `keep_clear` (marks drawn over the labels), over as few other dots as it can. The
// answer has one entry per wish, empty where the label is left out.
std::vector<std::optional<PlacedLabel>> place_labels(const std::vector<LabelWish>& wishes, const LabelStyle& style,
                                                     const Box& page, const std::vector<Box>& keep_clear = {});

}  // namespace vexlor
