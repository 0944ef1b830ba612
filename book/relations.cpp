/*
 * Converts between the text of a relations file and a Relations table, and supplies the words,
 * marks and labels shown for a relation. Reading cuts the text at newlines and takes each line
 * through trimming, the race number and the relation word; one bad line discards everything read
 * before it. Writing draws on the same word table as reading, so written text reads back to the
 * same relations, except that the race left out comes back as an enemy.
 */
#include "book/relations.h"

#include <cstddef>

namespace vexlor {
namespace {

// Indexed by the value of Relation for writing and searched for reading, so the order must match
// the enumerators.
constexpr const char* words[] = {"enemy", "neutral", "ally"};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The carriage return is dropped at the end only, which lets lines ending in CR LF read like the
// others.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A race number of one or two digits, 1..11; 0 for anything else.
int race_number(std::string_view s) {
    // Two digits at most keep the sum below 100. A leading zero passes, so "07" is race 7, while
    // "12" gets through the loop and fails the range test.
    if (s.empty() || s.size() > 2) return 0;
    int race = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return 0;
        race = race * 10 + (c - '0');
    }
    return race >= 1 && race <= race_count ? race : 0;
}

// The relation a word names, or false.
bool relation_named(std::string_view word, Relation& relation) {
    for (std::size_t i = 0; i < std::size(words); ++i) {
        if (word == words[i]) {
            relation = static_cast<Relation>(i);
            return true;
        }
    }
    return false;
}

// One line of the file into `relations`; false when it breaks the rules. `given` marks
// the races already named, so a race named twice is refused.
bool read_line(std::string_view line, Relations& relations, std::array<bool, race_count>& given) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return true;
    std::size_t gap = 0;
    while (gap < line.size() && !is_blank(line[gap])) ++gap;
    const int race = race_number(line.substr(0, gap));
    Relation relation{};
    // A line without a gap leaves an empty word, which matches nothing, so a bare "7" is refused.
    // The whole rest of the line must be the word, in lower case: a comment after it is refused
    // too.
    if (race == 0 || !relation_named(trimmed(line.substr(gap)), relation)) return false;
    const auto slot = static_cast<std::size_t>(race - 1);
    if (given[slot]) return false;
    given[slot] = true;
    relations.of_race[slot] = relation;
    return true;
}

}  // namespace

// The remainder keeps the index inside the table for a value that is no enumerator: 3 would give
// "enemy".
const char* relation_word(Relation relation) { return words[static_cast<std::size_t>(relation) % std::size(words)]; }

Relation next_relation(Relation relation) {
    switch (relation) {
    case Relation::enemy: return Relation::neutral;
    case Relation::neutral: return Relation::ally;
    case Relation::ally: return Relation::enemy;
    }
    return Relation::enemy;
}

bool Relations::any_other_than_enemy(int own) const {
    for (int race = 1; race <= race_count; ++race) {
        if (race != own && of(static_cast<std::int16_t>(race)) != Relation::enemy) return true;
    }
    return false;
}

std::string foes_label(const Relations& relations, int own) {
    for (int race = 1; race <= race_count; ++race) {
        if (race != own && relations.of(static_cast<std::int16_t>(race)) == Relation::neutral) return "enemies and neutrals";
    }
    return "enemies";
}

char relation_mark(const Relations& relations, std::int16_t owner) {
    if (!names_race(owner)) return ' ';
    switch (relations.of(owner)) {
    case Relation::ally: return 'A';
    case Relation::neutral: return 'N';
    case Relation::enemy: break;
    }
    return ' ';
}

RelationsRead read_relations(std::string_view text) {
    RelationsRead read;
    if (text.size() > relations_file_limit) {
        read.bad_line = 1;
        return read;
    }
    std::array<bool, race_count> given{};
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        const bool ok = line.find('\0') == std::string_view::npos && read_line(line, read.relations, given);
        // A fresh Relations is returned rather than the partly filled one, so a file counts as a
        // whole or not at all.
        if (!ok) return RelationsRead{Relations{}, number};
        // The last line may lack its newline: then the rest of the text is consumed, which ends
        // the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return read;
}

std::string relations_text(const Relations& relations, int own) {
    std::string text = "# Vexlor relations: a race's number (1 to 11), then ally, neutral or enemy.\n";
    for (int race = 1; race <= race_count; ++race) {
        if (race == own) continue;
        text += std::to_string(race) + ' ' + relation_word(relations.of(static_cast<std::int16_t>(race))) + '\n';
    }
    return text;
}

}  // namespace vexlor
