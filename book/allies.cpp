/*
 * Relations go into the book first and steer the ally merge; each step's notice, if not empty,
 * joins the start notices.
 */
#include "book/allies.h"

#include "book/ally_import.h"
#include "book/book.h"
#include "book/relations_file.h"

namespace vexlor {

void take_in_allies(Book& book) {
    RelationsFile file = load_relations(relations_path(book.db_path));
    // Set before the merge, which skips races not marked ally here.
    book.relations = file.relations;
    if (!file.notice.empty()) book.start_notices.push_back(file.notice);
    const AllyImport merged = merge_ally_files(book.entry, book.turn_sources, book.source_races, book.race, book.relations);
    if (const std::string notice = merged.notice(); !notice.empty()) book.start_notices.push_back(notice);
}

}  // namespace vexlor
