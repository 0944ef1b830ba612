// The pop-ups over the page view on the real terminal (help, the detail window, the fleet
// summary): what opens, and that any key closes it with every cell of the terminal's
// screen back as it was, the key itself doing nothing more (an arrow does not move the
// bar, Delete kills nothing, Escape does not quit).

#include <gtest/gtest.h>

#include <functional>

#include "screen_check.h"
#include "support/case_name.h"

namespace e2e {
namespace {

// The pop-up and the closing key print by their names.
using vexlor::testing::PrintTo;

// The bar on line 5 of page 1: ship 5, race 5's own "Vexlor Pride", whose heading is not
// 0, so Enter opens its detail window.
constexpr int ship5_line = 5;

struct Popup {
    const char* name;
    std::function<void(Terminal&)> open;
    std::function<void(const Terminal&)> check_open;
};

void check_help(const Terminal& t) {
    // The red box, frame of double horizontal and single vertical lines.
    EXPECT_EQ(t.text(24, 7, 1) + t.text(25, 7, 1) + t.text(54, 7, 1), "╒═╕") << t.dump();
    EXPECT_EQ(t.text(24, 12, 1) + t.text(54, 12, 1), "││");
    EXPECT_EQ(t.text(24, 19, 1) + t.text(54, 19, 1), "╘╛");
    for (int row = 7; row <= 19; ++row) EXPECT_EQ(shared_attr(t, 24, row, 31), 0x40) << "row " << row;
    EXPECT_EQ(t.text(25, 8, 12), "↓ cycle down");
    EXPECT_EQ(t.text(25, 12, 25), "ENTER for additional info");
    EXPECT_EQ(t.text(25, 18, 19), "ESCAPE quit program");
    // Outside the box the page is still there.
    EXPECT_EQ(t.text(23, 8, 1), "│");
    EXPECT_EQ(t.text(name_col, row_of_line(ship5_line), 12), "Vexlor Pride");
}

void check_details(const Terminal& t) {
    // The ship window, black on cyan.
    EXPECT_EQ(t.text(8, 3, 1) + t.text(38, 3, 1) + t.text(8, 24, 1) + t.text(38, 24, 1), "╒╕╘╛") << t.dump();
    EXPECT_EQ(shared_attr(t, 8, 3, 31), 0x30);
    EXPECT_EQ(shared_attr(t, 8, 24, 31), 0x30);
    EXPECT_EQ(t.text(10, 4, 16), "Mass of ship 470");
    EXPECT_EQ(t.text(10, 8, 18), "Heading ??? warp 0");
    EXPECT_EQ(t.text(10, 9, 22), "Planets one jump away:");
    // The hull window, white on blue, with the ship's name in light cyan.
    EXPECT_EQ(t.text(40, 6, 1) + t.text(76, 6, 1) + t.text(40, 18, 1) + t.text(76, 18, 1), "┌┐└┘");
    EXPECT_EQ(shared_attr(t, 40, 6, 37), 0x1F);
    EXPECT_EQ(t.text(42, 8, 12), "Vexlor Pride");
    EXPECT_EQ(shared_attr(t, 42, 8, 12), 0x1B);
    EXPECT_EQ(t.text(42, 9, 19), "Comet Class Carrier");
    // Column 39, between the windows, keeps the page.
    EXPECT_EQ(t.text(39, 3, 1), "═");
}

// S asks for the race in a small box; 7 picks race 7, of which the book knows ship 47.
void open_summary(Terminal& t) {
    t.type("s");
    EXPECT_EQ(t.text(27, 9, 1) + t.text(53, 9, 1) + t.text(27, 13, 1) + t.text(53, 13, 1), "┌┐└┘") << t.dump();
    EXPECT_EQ(t.text(29, 11, 22), "(Enter race 1,2...a,b)");
    EXPECT_EQ(shared_attr(t, 27, 11, 27), 0x1B);
    t.type("7");
}

void check_summary(const Terminal& t) {
    EXPECT_EQ(t.text(18, 1, 1) + t.text(62, 1, 1) + t.text(18, 24, 1) + t.text(62, 24, 1), "╒╕╘╛") << t.dump();
    for (int row = 1; row <= 24; ++row) EXPECT_EQ(shared_attr(t, 18, row, 45), 0x1B) << "row " << row;
    EXPECT_EQ(t.text(20, 2, 35), "Known fleet strength of Crystalline");
    EXPECT_EQ(t.text(20, 4, 29), " 1  Tempest Class Frigate(s) ");
    EXPECT_EQ(t.text(20, 5, 20), std::string(20, ' '));
    EXPECT_EQ(t.text(4, 1, 1) + t.text(78, 1, 1), "╒╕") << "the page beside the box";
}

const Popup popups[] = {
    {"Help", [](Terminal& t) { t.press(Key::f1); }, check_help},
    {"Details", [](Terminal& t) { t.press(Key::enter); }, check_details},
    {"Summary", open_summary, check_summary},
};

struct Closing {
    const char* name;
    std::function<void(Terminal&)> press;
};

const Closing closing_keys[] = {
    {"Space", [](Terminal& t) { t.type(" "); }},
    {"LetterN", [](Terminal& t) { t.type("n"); }},  // would start a note
    {"Down", [](Terminal& t) { t.press(Key::down); }},
    {"PageDown", [](Terminal& t) { t.press(Key::page_down); }},
    {"Delete", [](Terminal& t) { t.press(Key::del); }},
    {"F1", [](Terminal& t) { t.press(Key::f1); }},
    {"Escape", [](Terminal& t) { t.press(Key::escape); }},
};

using PopupCase = std::tuple<Popup, Closing>;

class PopupOnTheTerminal : public testing::TestWithParam<PopupCase> {};

TEST_P(PopupOnTheTerminal, OpensAndAnyKeyPutsEveryCellBack) {
    const auto& [popup, closing] = GetParam();
    TempDir dir;
    ASSERT_TRUE(write_demo_game(dir.path()));
    Terminal t(demo_session(dir.path()));
    ASSERT_TRUE(t.settle()) << t.dump();
    t.press(Key::down, ship5_line - 1);
    const ScreenImage before = image_of(t);
    ASSERT_EQ(shared_attr(t, bar_left, row_of_line(ship5_line), bar_width), 0x13) << t.dump();

    popup.open(t);
    popup.check_open(t);
    EXPECT_FALSE(t.cursor().visible);

    closing.press(t);
    ASSERT_TRUE(t.running()) << "the closing key reached the key loop";
    EXPECT_EQ(differences(before, image_of(t)), "") << t.dump();
    EXPECT_FALSE(t.cursor().visible);

    // The key loop goes on from where it was.
    t.press(Key::down);
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(ship5_line + 1), bar_width), 0x13) << t.dump();
    quit_with_escape(t);
}

INSTANTIATE_TEST_SUITE_P(Vexlor, PopupOnTheTerminal,
                         testing::Combine(testing::ValuesIn(popups), testing::ValuesIn(closing_keys)),
                         [](const testing::TestParamInfo<PopupCase>& info) {
                             return std::string(std::get<0>(info.param).name) + "ClosedBy" +
                                    std::get<1>(info.param).name;
                         });

// Escape leaves the summary's race prompt: the page as it was, and the key loop goes on.
TEST(SummaryPrompt, EscapeClosesItWithThePageAsItWas) {
    TempDir dir;
    ASSERT_TRUE(write_demo_game(dir.path()));
    Terminal t(demo_session(dir.path()));
    ASSERT_TRUE(t.settle()) << t.dump();
    const ScreenImage before = image_of(t);
    t.type("s");
    ASSERT_EQ(t.text(29, 11, 22), "(Enter race 1,2...a,b)") << t.dump();
    t.press(Key::escape);
    ASSERT_TRUE(t.running()) << "Escape at the prompt does not quit";
    EXPECT_EQ(differences(before, image_of(t)), "") << t.dump();
    t.press(Key::down);
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(2), bar_width), 0x13) << t.dump();
    quit_with_escape(t);
}

}  // namespace
}  // namespace e2e
