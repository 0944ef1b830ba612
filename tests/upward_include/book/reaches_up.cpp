// A file of book/ that reaches up into reports/: the include check must name it.
#include "book/dirs.h"
#include "reports/summary.h"
