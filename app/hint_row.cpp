#include "app/hint_row.h"

#include <array>
#include <optional>

#include "app/key_loop.h"
#include "book/pages.h"
#include "screen/console.h"
#include "system/key_path.h"

namespace vexlor {
namespace {

// The browser's key hints in `width` characters. The key tables are fixed, so the hints
// for each width are made once: the width changes with the page number's digits, and
// the row is made again on every page turn.
std::string browser_hints(std::size_t width) {
    static const std::vector<KeyHelp> lines = browser_key_lines();
    static std::array<std::optional<std::string>, screen_cols + 1> made;
    if (width >= made.size()) return key_hints(lines, width);
    std::optional<std::string>& hints = made[width];
    if (!hints) hints = key_hints(lines, width);
    return *hints;
}

VEXLOR_OFF_KEY_PATH std::string make_hint_row(int page, const std::string& message) {
    const std::string where = "page " + std::to_string(page) + "/" + std::to_string(page_count);
    const std::size_t room = static_cast<std::size_t>(screen_cols) - where.size() - 2;
    // A message that leaves no room for the page takes the whole row: it stands only
    // until the next key.
    if (message.size() > room) {
        std::string row = message.substr(0, static_cast<std::size_t>(screen_cols));
        row.resize(static_cast<std::size_t>(screen_cols), ' ');
        return row;
    }
    return status_row(message.empty() ? browser_hints(room) : message, where, screen_cols);
}

}  // namespace

VEXLOR_KEY_PATH const std::string& hint_row(int page, const std::string& message) {
    static int made_page = -1;
    static std::string made_message, made;
    if (page != made_page || message != made_message) {
        made = make_hint_row(page, message);
        made_page = page;
        made_message = message;
    }
    return made;
}

}  // namespace vexlor
