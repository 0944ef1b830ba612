#include "reports/list_file.h"

#include <cstdint>
#include <string>

#include "app/dirs.h"
#include "book/atomic_file.h"
#include "book/book.h"
#include "reports/notice.h"
#include "reports/planets.h"
#include "reports/ship_list.h"
#include "screen/cp437.h"

namespace vexlor {
namespace {

constexpr const char* list_file_name = "vexlor.txt";

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The list as UTF-8 text: the layout's own tabs and line feeds stay, every byte of a
// value is shown as its code page 437 glyph, so a name cannot put control codes into
// the file.
std::string list_text(const Book& book, const PlanetTable& table) {
    std::string text;
    for (int slot = 0; slot < book_slots; ++slot) {
        if (!listed(book.entry[static_cast<std::size_t>(slot)])) continue;
        for (const ListPiece& piece : list_block(book, table, slot)) {
            if (!piece.from_data) {
                text += piece.text;
                continue;
            }
            for (const char byte : piece.text) append_utf8(text, cp437_to_unicode(static_cast<std::uint8_t>(byte)));
        }
    }
    return text;
}

std::string list_path() { return new_dir.empty() ? list_file_name : new_dir + "/" + list_file_name; }

}  // namespace

// Writes the list P would print to the game directory, replacing any older list whole,
// and says how it went until the next key. The book and its database file are not
// touched.
void write_list(Book& book) {
    PlanetTable table;
    const PlanetFiles files = loadplanets(table);
    if (!files.both()) {
        show_notice("Ship list not written: " + star_map_problem(files), warning_attribute);
        return;
    }
    const std::string text = list_text(book, table);
    const std::string path = list_path();
    if (!replace_file(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) {
        show_notice("Cannot write " + path, warning_attribute);
        return;
    }
    show_notice("Ship list written to " + path, notice_attribute);
}

}  // namespace vexlor
