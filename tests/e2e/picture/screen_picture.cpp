// vexlor-screen-picture OUT.svg [--map]: the README's pictures of Vexlor on a terminal.
// Plays the demo game's first two turns through `vexlor --write`, starts the real
// program on the third on an 80 x 25 terminal emulator, moves the bar to own ship 5 and
// opens its detail window (with --map: opens the star map on it and zooms in once), and
// draws the emulator's cells as an SVG picture: one rectangle per run of a background
// colour, each character in its cell in its colour, in the PC palette a DOS console
// shows. scripts/screen_png.sh and scripts/map_png.sh render them to
// docs/demo-screen.png and docs/demo-map-terminal.png.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/terminal.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "tools/demo_game.h"

namespace {

// The PC palette: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light
// grey, 8 to 15 their bright forms.
const char* const palette[16] = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                 "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                 "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

const char* colour(int number) { return number >= 0 && number < 16 ? palette[number] : palette[7]; }

// The cell grid in DejaVu Sans Mono's own measures (advance 0.602 em, ascent 0.928 em,
// descent 0.236 em), so that its box-drawing characters meet across cells and rows.
constexpr double font_size = 16;
constexpr double cell_width = 0.602 * font_size;
constexpr double cell_height = 1.164 * font_size;
constexpr double baseline = 0.928 * font_size;

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A character as SVG text: the markup characters escaped, anything below a blank (which
// the emulator never holds for a drawn cell) left out.
std::string svg_char(char32_t c) {
    if (c == U'&') return "&amp;";
    if (c == U'<') return "&lt;";
    if (c == U'>') return "&gt;";
    if (c < U' ' || c == 0x7F) return "";
    return utf8(c);
}

std::string svg_of(const e2e::Terminal& t, int cols, int rows) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << cols * cell_width << "\" height=\""
        << rows * cell_height << "\">\n";
    // Black under everything, so that no seam shows between the rows' rectangles.
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"" << colour(0) << "\"/>\n";
    for (int row = 1; row <= rows; ++row) {
        const double top = (row - 1) * cell_height;
        for (int col = 1; col <= cols;) {
            const int bg = t.cell(col, row).bg;
            int end = col;
            while (end <= cols && t.cell(end, row).bg == bg) ++end;
            svg << "<rect x=\"" << (col - 1) * cell_width << "\" y=\"" << top << "\" width=\"" << (end - col) * cell_width
                << "\" height=\"" << cell_height << "\" fill=\"" << colour(bg) << "\"/>\n";
            col = end;
        }
    }
    // Braille patterns are not in the monospaced face: they come from DejaVu Sans.
    svg << "<g font-family=\"DejaVu Sans Mono, DejaVu Sans\" font-size=\"" << font_size << "\" xml:space=\"preserve\">\n";
    for (int row = 1; row <= rows; ++row) {
        for (int col = 1; col <= cols; ++col) {
            const e2e::Cell cell = t.cell(col, row);
            const std::string text = cell.ch == U' ' ? "" : svg_char(cell.ch);
            if (text.empty()) continue;
            svg << "<text x=\"" << (col - 1) * cell_width << "\" y=\"" << (row - 1) * cell_height + baseline
                << "\" fill=\"" << colour(cell.fg) << "\">" << text << "</text>\n";
        }
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "vexlor-screen-picture: %s\n", why.c_str());
    return false;
}

bool picture(const std::string& out, bool map) {
    namespace fx = vexlor::fixtures;
    const vexlor::testing::TempDir host;
    const std::string game = host.path() + "/game1";
    if (!fx::write_demo_host(host.path())) return fail("cannot write the demo game");
    for (int turn = 1; turn <= 2; ++turn) {
        if (!fx::write_demo_turn(game, turn)) return fail("cannot write the demo game's turn files");
        const auto result = vexlor::testing::run_program({VEXLOR_BINARY, "--write", "game1", "5"}, host.path());
        if (result.status != 0) return fail("vexlor --write failed: " + result.out + result.err);
    }
    if (!fx::write_demo_turn(game, 3)) return fail("cannot write the demo game's turn files");

    constexpr int cols = 80, rows = 25;
    e2e::Terminal t({.program = VEXLOR_BINARY, .args = {"game1", "5"}, .dir = host.path(), .cols = cols, .rows = rows});
    if (!t.settle()) return fail("vexlor did not settle:\n" + t.dump());
    t.press(e2e::Key::down, 4);  // the bar on own ship 5
    if (map) {
        t.type("M+");
        if (!t.settle() || !t.screen().contains("Vexlor Pride") || !t.screen().contains("zoom"))
            return fail("no star map on ship 5:\n" + t.dump());
    } else {
        t.press(e2e::Key::enter);
        if (!t.screen().contains("Vexlor Pride") || !t.screen().contains("Mass of ship"))
            return fail("no detail window of ship 5:\n" + t.dump());
    }
    const std::string svg = svg_of(t, cols, rows);
    t.press(e2e::Key::escape);  // the window or the map
    t.press(e2e::Key::escape);  // the program
    std::ofstream file(out, std::ios::binary);
    file << svg;
    return file.good() ? true : fail("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv) {
    const bool map = argc == 3 && std::string(argv[2]) == "--map";
    if (argc != 2 && !map) {
        std::fprintf(stderr, "usage: vexlor-screen-picture OUT.svg [--map]\n");
        return 2;
    }
    return picture(argv[1], map) ? 0 : 1;
}
