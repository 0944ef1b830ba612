#pragma once
// Who is friend and who is foe: each of the other races is an ally, neutral or an enemy
// of the player, an enemy until the player says otherwise. Kept in vexlor.rel beside
// the book (docs/relations-format.md).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "book/ship_entry.h"

namespace vexlor {

enum class Relation : std::uint8_t { enemy, neutral, ally };

struct Relations {
    // By race number - 1; the player's own race is never asked.
    std::array<Relation, race_count> of_race{};

    // The relation of race `owner`; a number that names no race is an enemy.
    Relation of(std::int16_t owner) const {
        return names_race(owner) ? of_race[static_cast<std::size_t>(owner - 1)] : Relation::enemy;
    }
    bool is_ally(std::int16_t owner) const { return of(owner) == Relation::ally; }
    // Whether any race but `own` is an ally or neutral.
    bool any_other_than_enemy(int own) const;
    bool operator==(const Relations&) const = default;
};

// Whom the foreign filter and the threat view hold, by the relations: "enemies and
// neutrals" when some race (not `own`) is neutral, else "enemies".
std::string foes_label(const Relations& relations, int own);

// The mark of a race's relation in a list of ships: 'A' ally, 'N' neutral, ' ' else.
char relation_mark(const Relations& relations, std::int16_t owner);

// "ally", "neutral" or "enemy".
const char* relation_word(Relation relation);
// The relation a key press turns `relation` into: enemy, neutral, ally, enemy again.
Relation next_relation(Relation relation);

// The longest file the reader takes: eleven lines with room for comments.
constexpr std::size_t relations_file_limit = 4096;

// How a file's text reads: its relations, or the first line that breaks the format's
// rules (1-based) and the default relations (every race an enemy).
struct RelationsRead {
    Relations relations;
    int bad_line = 0;  // 0: the whole text was understood
};

// Reads the text of a relations file; any bytes.
RelationsRead read_relations(std::string_view text);
// The text of a relations file for `relations`, the player's own race `own` left out.
std::string relations_text(const Relations& relations, int own);

}  // namespace vexlor
