#include "reports/summary.h"

#include "book/book.h"

namespace vexlor {

// The summary is not built yet.
void summary(Book&) {}

}  // namespace vexlor
