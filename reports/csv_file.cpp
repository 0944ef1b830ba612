#include "reports/csv_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "book/book.h"
#include "book/estimate.h"
#include "book/records.h"
#include "screen/cp437.h"

namespace vexlor {
namespace {

constexpr const char* header =
    "slot,id,owner,race,hull,hull_name,name,x,y,warp,heading,mass,seen_this_turn,position_current,note,"
    "estimated_x,estimated_y,age,relation,source";

// RFC 4180: a field holding a comma, a quote or a line break is quoted, its quotes doubled.
std::string quoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// A text a spreadsheet would take for a formula (ship names come from opponents): one
// that begins with "=", "+", "-", "@", a tab or a carriage return gets a leading "'",
// the spreadsheets' own mark of a text. Numbers never pass here.
std::string guarded(std::string text) {
    if (!text.empty() && std::strchr("=+-@\t\r", text.front()) != nullptr) text.insert(0, 1, '\'');
    return text;
}

// Code page 437 text from the book or the catalogue as UTF-8, control codes as glyphs.
std::string text_field(std::string_view cp437) { return quoted(guarded(cp437_to_utf8(cp437))); }

std::string race_field(std::int16_t owner) { return owner == 0 ? "" : text_field(race_label(owner)); }

// The catalogue pads its names with blanks; those are dropped.
std::string hull_field(const Book& book, std::int16_t hull) {
    if (!names_hull(hull)) return "";
    std::string_view name = text_of(book.hull_name[hull - 1]);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return text_field(name);
}

std::string yes_no(bool flag) { return flag ? "yes" : "no"; }

// The estimated position now in whole coordinates, empty where the position is no
// estimate; the age of the position, empty where the history never recorded it.
std::vector<std::string> estimate_fields(const Book& book, int slot) {
    const PositionNow now = position_now(book, slot);
    std::vector<std::string> fields(3);
    if (now.estimated) fields[0] = std::to_string(std::lround(now.at.x)), fields[1] = std::to_string(std::lround(now.at.y));
    if (now.age) fields[2] = std::to_string(*now.age);
    return fields;
}

// The owner's relation to the player: "own", "ally", "neutral" or "enemy"; empty where
// no race is known.
std::string relation_field(const Book& book, const ship_entry& e) {
    if (is_own(e, book.race)) return "own";
    return names_race(e.owner) ? relation_word(book.relations.of(e.owner)) : "";
}

// Whose files gave the slot this turn: "own" for the player's, an ally's race name, or
// empty where no file of this turn did.
std::string source_field(const Book& book, int slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (book.turn_sources[k] == TurnSource::none) return "";
    const int race = book.source_races[k];
    return race == 0 ? "own" : text_field(race_label(static_cast<std::int16_t>(race)));
}

std::string row(const Book& book, int slot) {
    const ship_entry& e = book.entry[static_cast<std::size_t>(slot)];
    const std::vector<std::string> fields = {
        std::to_string(slot + 1), std::to_string(e.id),      std::to_string(e.owner),   race_field(e.owner),
        std::to_string(e.hull),   hull_field(book, e.hull), text_field(text_of(e.name)),
        std::to_string(e.x),      std::to_string(e.y),       std::to_string(e.warp),    std::to_string(e.heading),
        std::to_string(e.mass),   yes_no(seen_this_turn(e)), yes_no(position_current(e)), text_field(text_of(e.notes)),
    };
    std::string line = fields[0];
    for (std::size_t k = 1; k < fields.size(); ++k) line += "," + fields[k];
    for (const std::string& field : estimate_fields(book, slot)) line += "," + field;
    line += "," + relation_field(book, e) + "," + source_field(book, slot);
    return line + "\r\n";
}

}  // namespace

bool holds_anything(const ship_entry& e) {
    return e.id || e.x || e.y || e.warp || e.heading || e.mass || e.owner || e.seen || e.current || e.hull ||
           e.name[0] || e.notes[0];
}

std::string csv_text(const Book& book) {
    std::string text = std::string(header) + "\r\n";
    for (int slot = 0; slot < book_slots; ++slot) {
        if (holds_anything(book.entry[static_cast<std::size_t>(slot)])) text += row(book, slot);
    }
    return text;
}

}  // namespace vexlor
