// vexlor.rel: any bytes read as a relations file. A text that is understood is written
// back and read again to the same relations; one that is not gives the defaults and
// names a line that is there.

#include <algorithm>
#include <string_view>

#include "book/relations.h"
#include "fuzz/fuzz_support.h"

using namespace vexlor;
using vexlor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RelationsRead read = read_relations(text);
    if (read.bad_line != 0) {
        check(read.relations == Relations{}, "a file that cannot be used gives other relations than the defaults");
        const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        check(size > relations_file_limit || read.bad_line <= lines, "the bad line is not in the file");
        return 0;
    }
    for (int own = 0; own <= race_count; ++own) {
        const RelationsRead again = read_relations(relations_text(read.relations, own));
        check(again.bad_line == 0, "what is written cannot be read");
        for (int race = 1; race <= race_count; ++race) {
            const auto r = static_cast<std::int16_t>(race);
            check(race == own || again.relations.of(r) == read.relations.of(r), "a relation changed on the way");
        }
    }
    return 0;
}
