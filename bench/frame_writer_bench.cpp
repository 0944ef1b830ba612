// The frame writer's own work for the browser's bar move, on xterm-256color-like control
// strings: the row the bar leaves, the row it comes to and the notes row, each put
// through the writer as the terminal backend does, and the frame's bytes taken.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "screen/frame_writer.h"
#include "tests/support/xterm_controls.h"

namespace vexlor::bench {
namespace {


constexpr int cols = 80, lines = 25;
constexpr Pen frame{7, 0}, text{15, 0}, bar{6, 4}, notes{11, 0};

// A row of blanks in `paper` with `pieces` of text put on it from `col`, each in its pen;
// "|" stands for the frame's vertical line.
struct Piece {
    std::string text;
    Pen pen;
};

std::vector<WireCell> row_of(int col, const std::vector<Piece>& pieces, Pen paper = frame) {
    WireCell blank;
    blank.pen = paper;
    std::vector<WireCell> cells(cols, blank);
    for (const Piece& piece : pieces) {
        for (const char ch : piece.text) {
            WireCell& cell = cells[static_cast<std::size_t>(col++)];
            cell.pen = piece.pen;
            if (ch == '|') {
                cell.bytes[0] = '\xe2', cell.bytes[1] = '\x94', cell.bytes[2] = '\x82', cell.length = 3;
                if (piece.pen == text) cell.pen = frame;
            } else {
                cell.bytes[0] = ch;
            }
        }
    }
    return cells;
}

std::vector<WireCell> ship_row(int number, const std::string& hull, Pen pen) {
    const std::string id = std::to_string(number);
    return row_of(4, {{id + std::string(5 - id.size(), ' ') + "|Privateer   |" + hull + "|Bench Ship " + id, pen}});
}

// Row 4 and row 5 of the page, with the bar on one of them, and the notes row.
struct Frame {
    std::vector<WireCell> first, second, notes;
};

Frame bar_on(int line) {
    const std::string nebula = "Nebula Class Freighter        ", comet = "Comet Class Carrier           ";
    return {ship_row(1, nebula, line == 1 ? bar : text), ship_row(2, comet, line == 2 ? bar : text),
            row_of(20, {{"Notes of ship " + std::to_string(line) + ": seen near the rim", notes}})};
}

void put(FrameWriter& writer, const Frame& frame) {
    writer.put_row(3, frame.first);
    writer.put_row(4, frame.second);
    writer.put_row(24, frame.notes);
    writer.place_cursor(0, 0, false);
}

// The bar down a line and back up on the next iteration: two rows swap colours and the
// notes row changes; the bytes of each frame taken for its one write.
void BM_FrameWriterBarMove(benchmark::State& state) {
    FrameWriter writer(testing::xterm_controls());
    writer.reset(lines, cols, frame);
    writer.assume_pen(frame);
    const Frame frames[2] = {bar_on(1), bar_on(2)};
    put(writer, frames[0]);
    writer.take();
    std::size_t bytes = 0;
    int at = 0;
    for (auto _ : state) {
        at = 1 - at;
        put(writer, frames[at]);
        const std::string sent = writer.take();
        bytes = sent.size();
        benchmark::DoNotOptimize(sent.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FrameWriterBarMove);

}  // namespace
}  // namespace vexlor::bench
