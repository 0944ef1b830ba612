#pragma once

namespace vexlor {

class Book;

// Runs the browser on `book` until Escape.
void browse(Book& book);

}  // namespace vexlor
