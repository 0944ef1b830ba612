#include "app/hint_row.h"

#include "book/page_view.h"

namespace vexlor {

// Short enough that "page 25/25" still fits with two blanks before it in 80 columns.
constexpr const char* key_hints = "F1 help  / find  G go to  L list  N note  Del forget  U undo  q quit";

std::string hint_row(int page) {
    const std::string where = "page " + std::to_string(page) + "/" + std::to_string(page_count);
    std::string row(key_hints);
    row.resize(static_cast<std::size_t>(screen_cols) - where.size(), ' ');
    return row + where;
}

}  // namespace vexlor
