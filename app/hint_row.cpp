#include "app/hint_row.h"

#include "app/key_loop.h"
#include "book/pages.h"
#include "screen/console.h"

namespace vexlor {

std::string hint_row(int page, const std::string& message) {
    const std::string where = "page " + std::to_string(page) + "/" + std::to_string(page_count);
    const std::size_t room = static_cast<std::size_t>(screen_cols) - where.size() - 2;
    // A message that leaves no room for the page takes the whole row: it stands only
    // until the next key.
    if (message.size() > room) {
        std::string row = message.substr(0, static_cast<std::size_t>(screen_cols));
        row.resize(static_cast<std::size_t>(screen_cols), ' ');
        return row;
    }
    return status_row(message.empty() ? key_hints(browser_key_lines(), room) : message, where, screen_cols);
}

}  // namespace vexlor
