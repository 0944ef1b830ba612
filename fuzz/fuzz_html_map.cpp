// vexlor.html written from a book of any bytes (the database file's first 50,000, every
// name and note among them) and planet names of any bytes (what follows them, 20 to a
// planet): whatever the texts, nothing of them may end the page's data element or reach
// the page as a control byte.

#include <algorithm>
#include <cstring>
#include <string>

#include "book/book.h"
#include "book/database_file.h"
#include "book/history.h"
#include "book/planets.h"
#include "fuzz/fuzz_support.h"
#include "reports/html_map.h"

using namespace vexlor;
using vexlor::fuzz::check;

namespace {

// Up to 40 planets on a grid, named by the input's bytes past the book.
void fill_planets(PlanetTable& planets, const std::uint8_t* data, std::size_t size) {
    planets = PlanetTable{};
    const std::size_t rest = size > database_bytes ? size - database_bytes : 0;
    const std::size_t count = std::min<std::size_t>(rest / 20 + 2, 40);
    for (std::size_t k = 0; k < count; ++k) {
        planetxy& p = planets.planet[k];
        p.x = static_cast<std::int16_t>(1000 + 37 * (k % 7));
        p.y = static_cast<std::int16_t>(1000 + 41 * (k / 7));
        const std::size_t at = database_bytes + 20 * k;
        if (at < size) std::memcpy(p.name, data + at, std::min<std::size_t>(19, size - at));
    }
    planets.count = static_cast<int>(count);
}

// One turn of every slot that holds anything, where the book has it.
History one_turn(const Book& book) {
    History history;
    for (int k = 0; k < book_slots; ++k) {
        const ship_entry& e = book.entry[static_cast<std::size_t>(k)];
        if (e.heading == 0 && e.owner == 0) continue;
        history.sightings.push_back({.turn = 1, .slot = static_cast<std::int16_t>(k), .x = e.x, .y = e.y,
                                     .source = TurnSource::target});
    }
    history.turns.push_back({1, 1, 0, history.sightings.size()});
    return history;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Book book(no_files);
    book.race = 5;
    book.entry = EntryTable{};
    {
        fuzz::InputFile file(data, std::min(size, database_bytes));
        load_database(book.entry, file.get());
    }
    static PlanetTable planets;
    fill_planets(planets, data, size);
    const std::string page = html_map_page(book, planets, one_turn(book));

    const std::string open = "<script type=\"application/json\" id=\"map-data\">";
    const std::size_t start = page.find(open);
    check(start != std::string::npos, "no data element");
    const std::size_t end = page.find("</script>", start);
    check(end != std::string::npos, "data element not closed");
    check(page.find('<', start + open.size()) == end, "a '<' inside the data element");
    check(count(page, "</script") == 2, "more script ends than the page's two");
    check(count(page, "<script") == 2, "more scripts than the page's two");
    check(std::none_of(page.begin(), page.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; }),
          "a control byte in the page");
    return 0;
}
