// The frame writer's choices on an xterm-like set of control strings: what it sends for
// one change of a known screen, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/frame_writer.h"
#include "support/xterm_controls.h"

namespace vexlor {
namespace {

using testing::xterm_controls;

constexpr Pen plain{7, 0};

WireCell glyph(char ch, Pen pen = plain) {
    WireCell cell;
    cell.bytes[0] = ch;
    cell.pen = pen;
    return cell;
}

std::vector<WireCell> row_of(const std::string& text, Pen pen = plain, int cols = 20) {
    std::vector<WireCell> cells(static_cast<std::size_t>(cols), glyph(' ', plain));
    for (std::size_t at = 0; at < text.size(); ++at) cells[at] = glyph(text[at], pen);
    return cells;
}

struct WriterCase {
    const char* name;
    bool back_colour_erase;
    std::vector<WireCell> before;  // row 1 as the terminal shows it (the cursor left after it)
    std::vector<WireCell> after;
    const char* sent;              // the bytes for the change, the cursor then hidden
};

class FrameWriterChoice : public ::testing::TestWithParam<WriterCase> {};

TEST_P(FrameWriterChoice, SendsTheShortestBytesForTheChange) {
    const WriterCase& c = GetParam();
    FrameWriter writer(xterm_controls(c.back_colour_erase));
    writer.reset(3, 20, plain);
    writer.clear(plain);
    writer.put_row(1, c.before);
    writer.place_cursor(0, 0, false);
    writer.take();
    writer.put_row(1, c.after);
    EXPECT_EQ(writer.take(), c.sent);
}

std::vector<WireCell> blanks(Pen pen, int cols = 20) { return std::vector<WireCell>(static_cast<std::size_t>(cols), glyph(' ', pen)); }

std::vector<WireCell> with(std::vector<WireCell> cells, int col, WireCell cell) {
    cells[static_cast<std::size_t>(col)] = cell;
    return cells;
}

const WriterCase writer_cases[] = {
    // Nothing looks different: nothing is sent.
    {"Unchanged", true, row_of("ab cd"), row_of("ab cd"), ""},
    // Back over a cell to the one before: a backspace, not an address.
    {"OneCellBack", true, row_of("abcde"), row_of("abcdX"), "\bX"},
    // Two cells apart on the row: the cell between written again (1 byte) beats CUF.
    {"RewriteTheGap", true, row_of("abcdefgh"), with(with(row_of("abcdefgh"), 2, glyph('X')), 4, glyph('Y')),
     "\x1b[6DX" "dY"},
    // Far along the row: the column alone (CHA) is shorter than a full address.
    {"ColumnOnly", true, row_of("a"), with(row_of("a"), 15, glyph('Z')), "\x1b[14CZ"},
    // The foreground alone changed: only it is sent (a carriage return takes the cursor
    // back to the row's start).
    {"ForegroundOnly", true, row_of("abc"), row_of("abc", Pen{3, 0}), "\r\x1b[33mabc"},
    // Both colours changed: one sequence.
    {"BothInOneSequence", true, row_of("abc"), row_of("abc", Pen{3, 4}), "\r\x1b[33;44mabc"},
    // Text cleared to the row's end in the colours the pen has: erased.
    {"EraseToTheEnd", true, row_of("abcdefgh"), row_of(""), "\r\x1b[K"},
    // A whole row in a new background: erased in it, where erasing fills with it.
    {"EraseInTheNewBackground", true, row_of("abcdefgh"), blanks(Pen{7, 4}), "\r\x1b[44m\x1b[K"},
    // Without back-colour erase the blanks are written.
    {"NoEraseWithoutBce", false, row_of("abcd", plain, 6), blanks(Pen{7, 4}, 6), "\r\x1b[44m      "},
};

INSTANTIATE_TEST_SUITE_P(Screen, FrameWriterChoice, ::testing::ValuesIn(writer_cases),
                         [](const ::testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.name); });

// Writing the last column leaves the wrap pending: the next row's first cell needs no move.
TEST(FrameWriterWrap, TheNextRowFollowsTheLastColumnWithoutAMove) {
    FrameWriter writer(xterm_controls(true));
    writer.reset(3, 4, plain);
    writer.clear(plain);
    writer.take();
    writer.put_row(0, row_of("abcd", plain, 4));
    writer.put_row(1, row_of("efgh", plain, 4));
    EXPECT_EQ(writer.take(), "abcdefgh");
}

// After the last column the cursor waits on that row until a glyph is written: blanks in
// a new background at the next row's start are written, not erased from there.
TEST(FrameWriterWrap, NoEraseFromAPendingWrap) {
    FrameWriter writer(xterm_controls(true));
    writer.reset(3, 4, plain);
    writer.clear(plain);
    writer.take();
    writer.put_row(0, row_of("abcd", plain, 4));
    writer.put_row(1, blanks(Pen{7, 4}, 4));
    EXPECT_EQ(writer.take(), "abcd\x1b[44m    ");
}

// A shown cursor is placed and made visible once; a hidden one stays where it is.
TEST(FrameWriterCursor, ShownOnceAndLeftWhereItIsWhenHidden) {
    FrameWriter writer(xterm_controls(true));
    writer.reset(3, 20, plain);
    writer.clear(plain);
    writer.take();
    writer.place_cursor(2, 5, true);
    EXPECT_EQ(writer.take(), "\x1b[3;6H\x1b[?12l\x1b[?25h");
    writer.place_cursor(2, 5, true);
    EXPECT_EQ(writer.take(), "");
    writer.place_cursor(0, 0, false);
    writer.place_cursor(0, 0, false);
    EXPECT_EQ(writer.take(), "\x1b[?25l");
}

// A move is weighed once and kept; a terminal of another size keeps none of them, since
// each was weighed for the old size (the same row and column of the old size is another
// cell of the new one).
TEST(FrameWriterMoves, ANewSizeWeighsEveryMoveAgain) {
    FrameWriter writer(xterm_controls(true));
    writer.reset(3, 4, plain);
    writer.place_cursor(2, 1, true);
    EXPECT_EQ(writer.take(), "\x1b[3;2H\x1b[?12l\x1b[?25h");
    writer.reset(4, 3, plain);
    writer.place_cursor(3, 0, true);  // made where the old size kept row 3, column 2
    writer.take();
    writer.forget_cursor();
    writer.place_cursor(2, 1, true);
    EXPECT_EQ(writer.take(), "\x1b[3;2H\x1b[?12l\x1b[?25h");
}

// The recent changes of pen are kept by key. The change from a pen not known to no
// colours at all has the key 0, which must not be taken for an empty slot of that table:
// the reset is sent, the first time and again once the change is one of the recent ones.
TEST(FrameWriterPens, AChangeToNoColoursFromAnUnknownPenIsSentEachTime) {
    FrameWriter writer(xterm_controls(true));
    writer.reset(3, 4, plain);
    for (int time = 0; time < 2; ++time) {
        writer.forget_cursor();
        writer.put_row(0, {glyph(time == 0 ? 'a' : 'b', Pen{})});
        EXPECT_EQ(writer.take(), std::string("\x1b[H\x1b(B\x1b[m") + (time == 0 ? "a" : "b")) << "time " << time;
    }
}

}  // namespace
}  // namespace vexlor
