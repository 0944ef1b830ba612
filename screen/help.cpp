#include "screen/help.h"

namespace vexlor {

// The help pop-up is not built yet.
void help(int, int, int, int) {}

}  // namespace vexlor
