// Finding ships: the ship number a go-to takes, what a search text matches, and the
// next match after the bar with the wrap past 500.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "book/book.h"
#include "book/folded_text.h"
#include "book/ship_search.h"

namespace vexlor {
namespace {

struct NumberCase {
    const char* typed;
    std::optional<int> ship;
};

TEST(ShipNumberTest, TakesOneTo500AndNothingElse) {
    const NumberCase cases[] = {
        {"1", 1}, {"20", 20}, {"21", 21}, {"500", 500}, {"007", 7}, {"0", std::nullopt}, {"501", std::nullopt},
        {"", std::nullopt}, {"12a", std::nullopt}, {"-5", std::nullopt}, {" 5", std::nullopt}, {"0500", std::nullopt},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(ship_number_of(c.typed), c.ship) << '"' << c.typed << '"';
}

// Code page 437's capitals fold to their small letters, A..Z and the accented pairs;
// nothing else folds, and no accent is dropped.
TEST(FoldedTextTest, CapitalsOfTheCodePageFoldToTheirSmallLetters) {
    struct Pair {
        std::uint8_t capital, small;
    };
    const Pair pairs[] = {{'A', 'a'}, {'Z', 'z'}, {0x80, 0x87}, {0x9A, 0x81}, {0x90, 0x82}, {0x8E, 0x84},
                          {0x8F, 0x86}, {0x92, 0x91}, {0x99, 0x94}, {0xA5, 0xA4}};
    for (const Pair& p : pairs) {
        EXPECT_EQ(folded(p.capital), p.small) << int{p.capital};
        EXPECT_EQ(folded(p.small), p.small) << int{p.small};
    }
    const std::uint8_t standing[] = {'@', '[', '`', '{', '1', 0x7F, 0x83, 0x9B, 0xA6, 0xE1, 0xFF};
    for (std::uint8_t code : standing) EXPECT_EQ(folded(code), code) << int{code};
    EXPECT_FALSE(same_folded('e', 0x82)) << "an accent is part of the letter";
}

// Ship 12 a Robot "Iron Duke" of hull 2 with a note; slot 40 empty but for a note;
// slot 41 empty; hull 3 named but unused.
class ShipSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::strcpy(book.hull_name[1], "Large Deep Space Freighter");
        std::strcpy(book.hull_name[2], "Ruby Class Cruiser");
        ship_entry& e = book.entry[11];
        e.owner = 9, e.hull = 2, e.heading = 90;
        std::strcpy(e.name, "Iron Duke");
        std::strcpy(e.notes, "cloaked? seen near Vega");
        std::strcpy(book.entry[39].notes, "old wreck");
        // A name that fills its 20 bytes without a terminator.
        ship_entry& full = book.entry[99];
        full.owner = 1, full.hull = 200;
        std::memcpy(full.name, "ABCDEFGHIJKLMNOPQRST", 20);
        // Accented letters, in code page 437: "café", note "Ärger".
        ship_entry& accented = book.entry[199];
        accented.owner = 2, accented.hull = 3, accented.heading = 10;
        std::strcpy(accented.name, "caf\x82");
        std::strcpy(accented.notes, "\x8Erger");
    }
    Book book{no_files};
};

struct MatchCase {
    const char* text;
    int ship;
    bool matches;
};

TEST_F(ShipSearchTest, MatchesNameNoteRaceHullAndNumberIgnoringCase) {
    const MatchCase cases[] = {
        {"Iron Duke", 12, true},     {"iron duke", 12, true},   {"DUKE", 12, true},      // name, any case
        {"cloaked?", 12, true},      {"VEGA", 12, true},                                 // note
        {"robot", 12, true},         {"Federation", 12, false},                          // race name
        {"deep space", 12, true},    {"Ruby", 12, false},                                // hull name
        {"12", 12, true},            {"012", 12, true},         {"13", 12, false},       // number
        {"1", 12, false},            {"2", 12, false},                                   // a part of it: no
        {"old wreck", 40, true},     {"40", 40, true},          {"", 12, false},         // a note on an empty slot
        {"Federation", 41, false},   {"41", 41, true},                                   // empty slot: number only
        {"QRST", 100, true},         {"hull 200", 100, true},   {"race", 100, false},    // unterminated, hull off the table
        {"Iron Duke and more", 12, false},
        {"CAF\x90", 200, true},      {"\x84RGER", 200, true},   {"cafe", 200, false},    // accented capitals fold
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(ship_matches(book, c.ship, c.text), c.matches) << '"' << c.text << "\" on ship " << c.ship;
    }
}

struct NextCase {
    const char* name;
    int after;
    const char* text;
    std::optional<int> found;
};

TEST_F(ShipSearchTest, FindsTheNextMatchAfterTheBarWrappingPast500) {
    std::strcpy(book.entry[479].notes, "cloaked too");  // ship 480
    const NextCase cases[] = {
        {"forward from the start", 1, "cloaked", 12},
        {"the bar's own ship comes last", 12, "cloaked", 480},
        {"past 500 to 1 and on", 480, "cloaked", 12},
        {"a single match found from itself", 40, "old wreck", 40},
        {"from 500 the next is 1", 500, "1", 1},
        {"a ship number is found wherever the bar is", 300, "41", 41},
        {"a number is the whole text: 13, 23 and 30 are passed", 4, "3", 3},
        {"no match", 1, "nowhere", std::nullopt},
        {"an empty text matches nothing", 1, "", std::nullopt},
    };
    for (const NextCase& c : cases) EXPECT_EQ(next_match(book, c.after, c.text), c.found) << c.name;
}

}  // namespace
}  // namespace vexlor
