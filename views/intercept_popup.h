#pragma once
// The intercept planner's pop-up: I on a ship or contact that is not the player's, from
// the browser's bar or a row of the known-ships list.

#include <string>
#include <vector>

#include "book/intercept.h"

namespace vexlor {

class Book;

// The pop-up's title rows and one text row per own ship of `plan`, in its order.
struct InterceptText {
    std::vector<std::string> title;  // the target, where it is now, its course
    std::vector<std::string> rows;
};
InterceptText intercept_text(const Book& book, const InterceptPlan& plan);

// The column heads of the rows.
extern const char* const intercept_heads;

// Opens the planner for `ship` (1..500): Up, Down, PgUp, PgDn, Home and End scroll a
// list longer than the window, any other key closes it with every cell, the cursor and
// the attribute put back. An own ship, an empty slot or a book with no own ship in this
// turn's files gets a one-line notice instead.
void show_intercept(const Book& book, int ship);

}  // namespace vexlor
