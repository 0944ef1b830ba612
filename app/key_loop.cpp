#include "app/key_loop.h"

#include "book/book.h"
#include "screen/console.h"

namespace vexlor {

// Until the page view lands: waits for Escape; the second code of an extended key is
// consumed so it cannot pass for a plain key.
void browse(Book&) {
    for (;;) {
        const int key = getch();
        if (key == 27) return;
        if (key == 0) getch();
    }
}

}  // namespace vexlor
