#pragma once
// Looking at the demo game's screen as the player sees it: where things stand on the page
// view, whole-screen images to compare before and after a pop-up, and runs of cells that
// should share one attribute.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "scenario.h"

namespace e2e {

// The page view's geometry as the player sees it.
constexpr int bar_left = 5;
constexpr int bar_width = 73;  // columns 5..77
constexpr int notes_col = 16;
constexpr int notes_row = 25;
constexpr int name_col = 56;
inline int row_of_line(int line) { return line + 3; }

// The attribute that all `len` cells from (col, row) share, or -1 when they differ.
inline int shared_attr(const Terminal& t, int col, int row, int len) {
    const int first = t.cell(col, row).attr();
    for (int c = col + 1; c < col + len; ++c)
        if (t.cell(c, row).attr() != first) return -1;
    return first;
}

// The page's frame cells that do not show their glyph, empty when the frame is whole.
inline std::string frame_damage(const Terminal& t) {
    using Glyphs = std::array<const char*, 5>;  // at columns 4, 10, 23, 55 and 78
    const int cols[] = {4, 10, 23, 55, 78};
    const Glyphs top = {"╒", "╤", "╤", "╤", "╕"}, middle = {"╞", "╪", "╪", "╪", "╡"};
    const Glyphs bottom = {"╘", "╧", "╧", "╧", "╛"}, side = {"│", "│", "│", "│", "│"};
    std::string out;
    auto check = [&](int row, const Glyphs& glyphs) {
        for (int i = 0; i < 5; ++i)
            if (t.text(cols[i], row, 1) != glyphs[static_cast<std::size_t>(i)])
                out += "(" + std::to_string(cols[i]) + ", " + std::to_string(row) + ") is not " +
                       glyphs[static_cast<std::size_t>(i)] + "\n";
    };
    check(1, top);
    check(3, middle);
    check(24, bottom);
    for (int row = 2; row <= 23; ++row)
        if (row != 3) check(row, side);
    if (t.text(4, notes_row, 11) != "Ship Notes:") out += "no notes label\n";
    return out;
}

// One cell's look: its glyph, its colours and the two video attributes that change it.
struct Look {
    char32_t ch;
    int attr;
    bool bold;
    bool reverse;
    bool operator==(const Look&) const = default;
};

// Every cell of the emulator's screen, row by row.
struct ScreenImage {
    int cols = 0;
    std::vector<Look> cells;
};

inline ScreenImage image_of(const Terminal& t) {
    ScreenImage image{t.screen().cols(), {}};
    for (int row = 1; row <= t.screen().rows(); ++row)
        for (int col = 1; col <= t.screen().cols(); ++col) {
            const Cell c = t.cell(col, row);
            image.cells.push_back({c.ch, c.attr(), c.bold, c.reverse});
        }
    return image;
}

// The image as the eye sees it: a blank shows only its background, so its foreground
// colour and boldness (which the program chooses to send fewer bytes) are left out.
inline ScreenImage as_seen(ScreenImage image) {
    for (Look& cell : image.cells)
        if (cell.ch == U' ') {
            cell.attr &= 0xF0;
            cell.bold = false;
        }
    return image;
}

// The cells where two images differ (at most a few), empty when they are the same.
inline std::string differences(const ScreenImage& before, const ScreenImage& after) {
    if (before.cells.size() != after.cells.size()) return "the screens differ in size";
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < before.cells.size(); ++i) {
        const Look& a = before.cells[i];
        const Look& b = after.cells[i];
        if (a == b) continue;
        if (++shown > 8) return out + "...\n";
        const int col = static_cast<int>(i) % before.cols + 1;
        const int row = static_cast<int>(i) / before.cols + 1;
        char line[160];
        std::snprintf(line, sizeof line, "(%d, %d): '%s' %02X%s%s -> '%s' %02X%s%s\n", col, row,
                      utf8(a.ch).c_str(), a.attr, a.bold ? " bold" : "", a.reverse ? " reverse" : "",
                      utf8(b.ch).c_str(), b.attr, b.bold ? " bold" : "", b.reverse ? " reverse" : "");
        out += line;
    }
    return out;
}

// Escape and the program's end with status 0, the book written.
inline void quit_with_escape(Terminal& t) {
    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << "the program did not end\n" << t.dump();
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    EXPECT_EQ(exit->code, 0) << describe(exit);
}

}  // namespace e2e
