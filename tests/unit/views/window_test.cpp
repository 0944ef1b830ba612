// Box windows drawn straight into the cells.

#include <gtest/gtest.h>

#include "book/book.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "screen/window.h"
#include "support/case_name.h"
#include "support/screen_dump.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using testing::row_attrs;
using testing::row_text;

// Fills the screen with '#' in attribute 07 before each test, so a cell that a box wrongly
// touches, or fails to blank, can be told from its surroundings.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        use_headless_terminal();
        textattr(0x07);
        clrscr();
        for (int row = 1; row <= 25; ++row) {
            // Only 79 of the 80 columns are filled: in conio, text that reaches the last column
            // wraps to the next line, and on row 25 that would scroll the screen.
            gotoxy(1, row);
            cprintf("%s", std::string(79, '#').c_str());  // text under every box
        }
    }
};

// The rows must number bottom - top + 1, as the test indexes them by screen row.
struct BoxCase {
    const char* name;
    int left, top, right, bottom;
    boxtype style;
    int attribute;
    std::vector<std::string> rows;  // the box's rows, left..right
};

// The line glyphs take several bytes in UTF-8, so the string constructor that repeats one char
// cannot build these rows.
std::string repeat(const std::string& glyph, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += glyph;
    return s;
}

std::vector<std::string> whole_screen_rows() {
    std::vector<std::string> rows = {"╔" + repeat("═", 78) + "╗"};
    for (int row = 2; row <= 24; ++row) rows.push_back("║" + std::string(78, ' ') + "║");
    rows.push_back("╚" + repeat("═", 78) + "╝");
    return rows;
}

class BoxTest : public WindowTest, public ::testing::WithParamInterface<BoxCase> {};

// The cursor and the current attribute are set to values that no case uses for its box, so a box
// routine that changed either and did not restore it would be noticed at the end.
TEST_P(BoxTest, DrawsFrameAndBlankInsideInOneAttribute) {
    const BoxCase& c = GetParam();
    gotoxy(7, 7);
    textattr(0x4E);
    mywindow(c.left, c.top, c.right, c.bottom, c.style, c.attribute);
    for (int row = c.top; row <= c.bottom; ++row) {
        EXPECT_EQ(row_text(row, c.left, c.right), c.rows[static_cast<std::size_t>(row - c.top)]) << "row " << row;
        for (int col = c.left; col <= c.right; ++col) ASSERT_EQ(cell_attr(col, row), c.attribute & 0xFF);
    }
    // A box starting in column 1 has no left neighbour; column 0 is off the screen and must read
    // as 0.
    EXPECT_EQ(cell_char(c.left - 1, c.top), c.left > 1 ? '#' : 0) << "left of the box untouched";
    if (c.bottom < 25) {
        EXPECT_EQ(cell_char(c.left, c.bottom + 1), '#') << "below the box untouched";
    }
    EXPECT_EQ(wherex(), 7);
    EXPECT_EQ(wherey(), 7);
    EXPECT_EQ(screen_state().attribute, 0x4E);
}

// Besides the four styles, the cases cover boxes with no inside: two columns, two rows, or one
// row. Attribute 0x130 must come out as 0x30. The full screen also checks that drawing in column
// 80 of row 25 does not scroll.
INSTANTIATE_TEST_SUITE_P(
    Styles, BoxTest,
    ::testing::Values(
        BoxCase{"single", 3, 2, 7, 4, single_box, 0x1B, {"┌───┐", "│   │", "└───┘"}},
        BoxCase{"double", 3, 2, 7, 4, double_box, 0x1B, {"╔═══╗", "║   ║", "╚═══╝"}},
        BoxCase{"mixed", 3, 2, 7, 4, mixed_box, 0x40, {"╒═══╕", "│   │", "╘═══╛"}},
        BoxCase{"blank", 3, 2, 7, 4, blank_box, 0x30, {"     ", "     ", "     "}},
        BoxCase{"two columns wide", 3, 2, 4, 4, single_box, 0x1F, {"┌┐", "││", "└┘"}},
        BoxCase{"two rows high", 3, 2, 6, 3, mixed_box, 0x1F, {"╒══╕", "╘══╛"}},
        BoxCase{"one row high shows the bottom edge", 3, 2, 6, 2, single_box, 0x1F, {"└──┘"}},
        BoxCase{"attribute takes the low byte", 3, 2, 5, 3, single_box, 0x130, {"┌─┐", "└─┘"}},
        BoxCase{"whole screen", 1, 1, 80, 25, double_box, 0x07, whole_screen_rows()}),
    testing::case_name);

TEST_F(WindowTest, TheBoxesOfTheProgramAndBothNamesAgree) {
    struct Box { int l, t, r, b; boxtype s; int a; };
    for (const Box& box : {Box{8, 3, 38, 24, mixed_box, 0x30}, Box{40, 6, 76, 18, single_box, 0x1F},
                           Box{24, 7, 54, 19, mixed_box, 0x40}, Box{27, 9, 53, 13, single_box, 0x1B},
                           Box{18, 1, 62, 24, mixed_box, 0x1B}}) {
        // The screen is refilled before each of the two calls. Without the second refill, a
        // my_window that drew nothing would still match, because the first box would be standing
        // there.
        SetUp();
        mywindow(box.l, box.t, box.r, box.b, box.s, box.a);
        const ScreenState by_function = screen_state();
        SetUp();
        Book book(no_files);
        book.my_window(box.l, box.t, box.r, box.b, box.s, box.a);
        EXPECT_EQ(testing::screen_picture(screen_state()), testing::screen_picture(by_function)) << box.l << "," << box.t;
        // Reads the cell left of the box and the box's first cell together: the neighbour must
        // still be 07. It needs a left edge above 1, which these boxes have.
        EXPECT_EQ(row_attrs(box.t, box.l - 1, box.l), "07 " + row_attrs(box.t, box.l, box.l));
    }
}

}  // namespace
}  // namespace vexlor
