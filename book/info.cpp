// The ship detail window.

#include "book/book.h"

namespace vexlor {

// The detail window is not built yet.
void Book::Info(int) {}

}  // namespace vexlor
