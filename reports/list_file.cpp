#include "reports/list_file.h"

#include "book/book.h"

namespace vexlor {

// Writing the list is not built yet.
void write_list(Book&) {}

}  // namespace vexlor
