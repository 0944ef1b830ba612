// A file of book/ that reaches up into views/: the include check must name it.
#include "system/dirs.h"
#include "views/summary.h"
