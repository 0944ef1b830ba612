/*
 * Builds the ship list's text in stages. Each listed slot becomes a run of pieces tagged as layout
 * or data, the pieces are joined into UTF-8, and the blocks are joined in slot order. The tag must
 * survive until the join, because only data goes through the code page 437 conversion.
 */
#include "reports/ship_list.h"

#include "book/book.h"
#include "book/records.h"
#include "screen/cp437.h"

namespace vexlor {
namespace {

constexpr std::size_t race_column_width = 11;

ListPiece layout(const char* text) { return {text, false}; }
ListPiece data(std::string text) { return {std::move(text), true}; }

}  // namespace

std::string race_column(std::int16_t owner) {
    std::string text = race_label(owner);
    // Pads only: without the test, resize would cut a label longer than 11 characters.
    if (text.size() < race_column_width) text.resize(race_column_width, ' ');
    return text;
}

// The slot is not range-checked here, nor tested with listed(); callers do both. Numbers shown are
// one higher, so slot 0 reads "#1".
ListBlock list_block(const Book& book, const PlanetTable& table, int slot) {
    const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
    char location[20];
    checklocation(location, table, e.x, e.y);
    return {
        layout("\n#"),
        data(std::to_string(slot + 1)),
        layout("\t"),
        data(race_column(e.owner)),
        layout("\t"),
        data(std::string(text_of(e.name))),
        layout("     "),
        data(book.hull_label(e.hull)),
        layout("\n\tMass:"),
        data(std::to_string(e.mass)),
        layout("  \tlocation: "),
        data(std::string(text_of(location))),
        layout("  \t"),
        data(std::to_string(e.x)),
        layout(","),
        data(std::to_string(e.y)),
        layout("\n"),
    };
}

std::string list_block_utf8(const Book& book, const PlanetTable& table, int slot) {
    std::string text;
    for (const ListPiece& piece : list_block(book, table, slot)) text += piece.from_data ? cp437_to_utf8(piece.text) : piece.text;
    return text;
}

std::string list_text_utf8(const Book& book, const PlanetTable& table) {
    std::string text;
    for (int slot = 0; slot < book_slots; ++slot) {
        // Skipped slots leave gaps in the numbering, and a book with no listed ship gives an empty
        // string.
        if (listed(book.entry[static_cast<std::size_t>(slot)])) text += list_block_utf8(book, table, slot);
    }
    return text;
}

// Uses the same listed() test as list_text_utf8, so PrintData's count matches the blocks it
// prints.
int listed_ships(const Book& book) {
    int count = 0;
    for (const ship_entry& e : book.entry) count += listed(e) ? 1 : 0;
    return count;
}

}  // namespace vexlor
