// What the terminal shows after the program updates only part of it: the terminal
// backend sends blanks in whatever foreground saves bytes, so what must hold is what a
// player sees: every glyph with its colours, and the background of every blank.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "scenario.h"

namespace e2e {
namespace {

// One cell as a player sees it: a blank has no visible foreground.
std::string look_of(const Cell& c) {
    if (c.ch == U' ') return "blank on " + std::to_string(c.bg);
    return "'" + utf8(c.ch) + "' " + std::to_string(c.fg) + " on " + std::to_string(c.bg) + (c.bold ? " bold" : "");
}

std::vector<std::string> looks_of(const Terminal& t) {
    std::vector<std::string> looks;
    for (int row = 1; row <= t.screen().rows(); ++row)
        for (int col = 1; col <= t.screen().cols(); ++col) looks.push_back(look_of(t.cell(col, row)));
    return looks;
}

// The cells that look different, "(col,row) before -> after", at most a few.
std::string differences(const std::vector<std::string>& before, const std::vector<std::string>& after, int cols) {
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < before.size() && shown < 8; ++i) {
        if (before[i] == after[i]) continue;
        out << "(" << i % cols + 1 << "," << i / cols + 1 << ") " << before[i] << " -> " << after[i] << "\n";
        ++shown;
    }
    return out.str();
}

class ScreenUpdates : public testing::Test {
protected:
    void SetUp() override {
        terminal_ = std::make_unique<DemoSession>(game_);
        ASSERT_TRUE(terminal_->opened()) << terminal_->dump();
        terminal_->press(Key::down, 4);  // the bar on ship 5, the first ship of the demo book
    }
    void TearDown() override {
        if (terminal_) terminal_->send_key(Key::escape);
    }

    DemoGame game_;
    std::unique_ptr<DemoSession> terminal_;
};

struct RoundTrip {
    const char* name;
    Key there;
    Key back;
};

TEST_F(ScreenUpdates, GoingThereAndBackLeavesTheScreenLookingAsItDid) {
    const RoundTrip trips[] = {
        {"bar down and up", Key::down, Key::up},
        {"page on and back", Key::page_down, Key::page_up},
        {"detail window", Key::enter, Key::tab},
        {"help", Key::f1, Key::tab},
    };
    Terminal& t = *terminal_;
    for (const RoundTrip& trip : trips) {
        const std::vector<std::string> start = looks_of(t);
        t.press(trip.there);
        EXPECT_NE(looks_of(t), start) << trip.name << ": nothing changed\n" << t.dump();
        t.press(trip.back);
        EXPECT_EQ(differences(start, looks_of(t), t.screen().cols()), "") << trip.name << "\n" << t.dump();
    }
}

struct Rect {
    int left, top, right, bottom;
    bool holds(int col, int row) const { return col >= left && col <= right && row >= top && row <= bottom; }
};

struct PopUp {
    const char* name;
    Key open;  // and Tab closes it again
    int background;
    std::vector<Rect> boxes;  // the first has `background` all over
};

// Boxes full of blanks, drawn over blanks of another background and then taken away:
// inside, every blank shows the box's background; outside, nothing looks different.
TEST_F(ScreenUpdates, BlanksShowTheBackgroundOfTheirArea) {
    const PopUp pop_ups[] = {
        {"help box", Key::f1, 4, {{24, 7, 54, 19}}},
        {"detail window", Key::enter, 3, {{8, 3, 38, 24}, {40, 6, 76, 18}}},
    };
    Terminal& t = *terminal_;
    const auto expect_background = [&t](const char* name, const Rect& r, int bg) {
        for (int row = r.top; row <= r.bottom; ++row)
            for (int col = r.left; col <= r.right; ++col)
                ASSERT_EQ(t.cell(col, row).bg, bg)
                    << name << " at (" << col << "," << row << ")\n" << t.screen().dump_attrs(1, row, 80, 1);
    };
    const Rect bar{5, 8, 77, 8};
    expect_background("bar on line 5", bar, 1);
    for (const PopUp& p : pop_ups) {
        const std::vector<std::string> before = looks_of(t);
        t.press(p.open);
        expect_background(p.name, p.boxes[0], p.background);
        const std::vector<std::string> open = looks_of(t);
        for (int i = 0; i < static_cast<int>(open.size()); ++i) {
            const int col = i % 80 + 1, row = i / 80 + 1;
            const auto covered = [col, row](const Rect& r) { return r.holds(col, row); };
            if (std::none_of(p.boxes.begin(), p.boxes.end(), covered)) {
                ASSERT_EQ(open[i], before[i]) << p.name << " at (" << col << "," << row << ")\n" << t.dump();
            }
        }
        t.press(Key::tab);
        expect_background("bar after the pop-up", bar, 1);
    }
    t.type("n");
    expect_background("note field", Rect{16, 25, 74, 25}, 3);
    t.type("\r");
}

}  // namespace
}  // namespace e2e
