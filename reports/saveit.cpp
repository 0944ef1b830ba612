#include "reports/saveit.h"

#include "book/book.h"

namespace vexlor {

// Printing is not built yet.
void PrintData(Book&) {}
void printthis(const char*) {}

}  // namespace vexlor
