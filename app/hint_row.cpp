#include "app/hint_row.h"

#include "book/pages.h"
#include "screen/console.h"

namespace vexlor {

// Short enough that "page 25/25" still fits with two blanks before it in 80 columns.
constexpr const char* key_hints = "F1 help  / find  G go to  L list  N note  Del forget  U undo  q quit";

std::string hint_row(int page, const std::string& message) {
    const std::string where = "page " + std::to_string(page) + "/" + std::to_string(page_count);
    const std::size_t room = static_cast<std::size_t>(screen_cols) - where.size();
    std::string row = message.empty() ? std::string(key_hints) : message.substr(0, room - 2);
    row.resize(room, ' ');
    return row + where;
}

}  // namespace vexlor
