#include "app/hint_row.h"

#include "book/pages.h"
#include "screen/console.h"

namespace vexlor {

// Short enough that "page 25/25" still fits with two blanks before it in 80 columns.
constexpr const char* key_hints = "F1 help  / find  G go to  L list  N note  Del forget  U undo  q quit";

std::string hint_row(int page, const std::string& message) {
    const std::string where = "page " + std::to_string(page) + "/" + std::to_string(page_count);
    const std::size_t room = static_cast<std::size_t>(screen_cols) - where.size();
    // A message that leaves no room for the page takes the whole row: it stands only
    // until the next key.
    if (message.size() > room - 2) {
        std::string row = message.substr(0, static_cast<std::size_t>(screen_cols));
        row.resize(static_cast<std::size_t>(screen_cols), ' ');
        return row;
    }
    std::string row = message.empty() ? std::string(key_hints) : message;
    row.resize(room, ' ');
    return row + where;
}

}  // namespace vexlor
