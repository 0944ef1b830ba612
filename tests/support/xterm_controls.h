#pragma once
// The control strings of an xterm-256color-like terminal, written out by hand, for the
// frame writer's tests and its benchmark: what it sends can be read off byte for byte.

#include <string>

#include "screen/frame_writer.h"

namespace vexlor::testing {

inline Controls xterm_controls(bool back_colour_erase = true) {
    Controls c;
    c.cup = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
    const auto numbered = [](const char* final, int offset) {
        return [final, offset](int n) { return "\x1b[" + std::to_string(n + offset) + final; };
    };
    c.hpa = numbered("G", 1);
    c.vpa = numbered("d", 1);
    c.cuf = numbered("C", 0);
    c.cub = numbered("D", 0);
    c.cud = numbered("B", 0);
    c.cuu = numbered("A", 0);
    c.ech = numbered("X", 0);
    c.setaf = [](int n) { return n < 8 ? "\x1b[3" + std::to_string(n) + "m" : "\x1b[9" + std::to_string(n - 8) + "m"; };
    c.setab = [](int n) { return n < 8 ? "\x1b[4" + std::to_string(n) + "m" : "\x1b[10" + std::to_string(n - 8) + "m"; };
    c.home = "\x1b[H";
    c.cr = "\r";
    c.cub1 = "\b";
    c.cuf1 = "\x1b[C";
    c.cuu1 = "\x1b[A";
    c.el = "\x1b[K";
    c.clear = "\x1b[H\x1b[2J";
    c.sgr0 = "\x1b(B\x1b[m";
    c.bold = "\x1b[1m";
    c.rev = "\x1b[7m";
    c.civis = "\x1b[?25l";
    c.cnorm = "\x1b[?12l\x1b[?25h";
    c.back_colour_erase = back_colour_erase;
    return c;
}

}  // namespace vexlor::testing
