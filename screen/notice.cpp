#include "screen/notice.h"

#include "screen/console.h"
#include "screen/line_box.h"

namespace vexlor {
namespace {

}  // namespace

std::string path_cut_to(const std::string& path, std::size_t width) {
    if (path.size() <= width) return path;
    if (width <= 3) return std::string(width, '.');
    return "..." + path.substr(path.size() - (width - 3));
}

void show_notice(const std::string& text, int attribute) {
    // A text too long for the box keeps its end (the file name of a path).
    const std::string shown = path_cut_to(text, notice_text_width);
    const LineBox box(static_cast<int>(shown.size()) + 4, attribute);
    cprintf("%s", shown.c_str());
    wait_for_key();
}

}  // namespace vexlor
