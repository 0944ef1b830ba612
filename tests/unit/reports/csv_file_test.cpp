// vexlor.csv read back by a real CSV reader (Python's csv module): the header, one row
// per slot that holds anything and no other, every field of the entry, quoting that
// keeps a hostile name one field, and glyphs for control codes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "book/book.h"
#include "reports/csv_file.h"
#include "reports/list_file.h"
#include "support/case_name.h"
#include "support/put_ship.h"
#include "support/report_fixture.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using Row = std::vector<std::string>;

// The rows of `text` as Python's csv module reads them.
std::vector<Row> read_back(const std::string& text) {
    testing::TempDir dir;
    testing::write_bytes(dir.file("vexlor.csv"), std::vector<std::uint8_t>(text.begin(), text.end()));
    const auto result = testing::run_program({VEXLOR_PYTHON, VEXLOR_CSV_ROWS, dir.file("vexlor.csv")}, dir.path());
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<Row> rows;
    for (std::size_t line = 0, end; (end = result.out.find('\n', line)) != std::string::npos; line = end + 1) {
        Row row(1);
        for (char c : result.out.substr(line, end - line)) {
            if (c == '\x1f') row.emplace_back();
            else row.back() += c;
        }
        rows.push_back(row);
    }
    return rows;
}

const Row header = {"slot", "id",      "owner", "race", "hull",           "hull_name",        "name", "x",
                    "y",    "warp",    "heading", "mass", "seen_this_turn", "position_current", "note",
                    "estimated_x", "estimated_y", "age", "relation", "source"};

class CsvFileTest : public ::testing::Test {
protected:
    CsvFileTest() {
        testing::fill_sample_book(book_);
        testing::set_hull_name(book_, 8, "Ore Hauler                    ");  // the catalogue's padding
    }
    Book book_{no_files};
};

TEST_F(CsvFileTest, EverySlotThatHoldsAnythingIsOneRowInSlotOrder) {
    // A hostile name and note; a ship known only from the position file; a note on an
    // otherwise empty slot; a killed slot whose old note bytes linger after the zero.
    testing::put_ship(book_, 10, {.owner = 4, .hull = 8, .name = "Ro,se \"Q\"", .note = "\"cloaked?\", maybe", .x = 5,
                                  .y = 6, .warp = 3, .heading = 180, .mass = 90, .seen = true, .current = true});
    testing::put_ship(book_, 42, {.x = 700, .y = 800, .mass = 150, .current = true, .id = 0});
    std::snprintf(book_.entry[250].notes, sizeof book_.entry[250].notes, "%s", "watch here");
    book_.entry[300].notes[1] = 'z';
    // A history of three turns: ship 1 recorded in the last, ship 7 (east at warp 9) in
    // the first, so it is estimated two turns on; ship 42 in the second, standing still.
    for (std::int16_t turn = 1; turn <= 3; ++turn) book_.turn_history.history.turns.push_back({turn, 0, 0, 0});
    book_.turn_history.last_seen[0] = 3;
    book_.turn_history.last_seen[6] = 1;
    book_.turn_history.last_seen[41] = 2;
    // The player is race 5 with Lizard (2) an ally whose files gave ship 4 this turn;
    // the player's own files gave ships 1 and 42.
    book_.race = 5;
    book_.relations.of_race[1] = Relation::ally;
    book_.turn_sources[0] = TurnSource::own_ship;
    book_.turn_sources[3] = TurnSource::target;
    book_.source_races[3] = 2;
    book_.turn_sources[41] = TurnSource::position;

    const std::vector<Row> rows = read_back(csv_text(book_));

    const std::vector<Row> expected = {
        header,
        {"1", "1", "5", "Privateer", "3", "Gnat Scout", "Red Wind", "1500", "2200", "6", "-1", "120", "yes", "yes", "",
         "", "", "0", "own", "own"},
        {"4", "4", "2", "Lizard", "8", "Ore Hauler", "Idle Moth", "300", "400", "0", "0", "80", "yes", "yes", "", "", "",
         "", "ally", "Lizard"},
        {"7", "7", "7", "Crystalline", "12", "Prism Cruiser", "Glassfang", "1010", "980", "9", "90", "300", "yes", "yes",
         "", "1172", "980", "2", "enemy", ""},
        {"10", "10", "4", "Fascist", "8", "Ore Hauler", "Ro,se \"Q\"", "5", "6", "3", "180", "90", "yes", "yes",
         "\"cloaked?\", maybe", "", "", "", "enemy", ""},
        {"42", "0", "0", "", "0", "", "", "700", "800", "0", "0", "150", "no", "yes", "", "", "", "1", "", "own"},
        {"251", "0", "0", "", "0", "", "", "0", "0", "0", "0", "0", "no", "no", "watch here", "", "", "", "", ""},
        {"500", "17", "11", "Colonies", "105", "Colony Barge", "", "-5", "13", "2", "45", "-7", "no", "no", "", "", "",
         "", "enemy", ""},
    };
    EXPECT_EQ(rows, expected);
}

struct TextCase {
    const char* name;
    std::string bytes;     // the bytes set in the name field
    std::string expected;  // the field as the reader gives it back
};

class CsvTextField : public ::testing::TestWithParam<TextCase> {};

TEST_P(CsvTextField, ComesBackAsOneFieldOfUtf8) {
    Book book{no_files};
    testing::put_ship(book, 1, {.name = GetParam().bytes});
    const std::vector<Row> rows = read_back(csv_text(book));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), header.size());
    EXPECT_EQ(rows[1][6], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CsvTextField,
    ::testing::Values(TextCase{"comma", "a,b", "a,b"}, TextCase{"quotes", "\"q\"\"", "\"q\"\""},
                      TextCase{"line breaks as glyphs", "a\r\nb", "a\u266A\u25D9b"},
                      TextCase{"control codes as glyphs", "\x01\t\x1f\x7f", "\u263A\u25CB\u25BC\u2302"},
                      TextCase{"code page 437 letters", "\x82\x9b\xe1", "\u00E9\u00A2\u00DF"},
                      TextCase{"blanks kept", "  x  ", "  x  "},
                      TextCase{"a full field without its zero", std::string(20, 'N'), std::string(20, 'N')}),
    testing::case_name);

// A text field that a spreadsheet would run as a formula gets the leading "'" that marks
// it text; a number never does, so a heading of -1 stays a number.
struct GuardCase {
    const char* name;
    int column;  // 3 race, 5 hull name, 6 ship name, 14 note
    std::string text;
    std::string expected;
};

const GuardCase guard_cases[] = {
    {"EqualsInAName", 6, "=1+2", "'=1+2"},
    {"PlusInAName", 6, "+1", "'+1"},
    {"MinusInAName", 6, "-2", "'-2"},
    {"AtInAName", 6, "@SUM(A1)", "'@SUM(A1)"},
    {"EqualsInANote", 14, "=HYPERLINK(\"x\",\"y\")", "'=HYPERLINK(\"x\",\"y\")"},
    {"MinusInAHullName", 5, "-Scout", "'-Scout"},
    {"QuotedAndGuarded", 6, "=a,b", "'=a,b"},
    {"InsideANameIsLeftAlone", 6, "a=b", "a=b"},
    {"AQuoteFirstIsLeftAlone", 6, "'x", "'x"},
};

class CsvFormulaGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(CsvFormulaGuard, MarksTheFieldAsText) {
    const GuardCase& c = GetParam();
    Book book{no_files};
    testing::put_ship(book, 1, {.owner = 3, .hull = 2, .name = c.column == 6 ? c.text : "",
                                .note = c.column == 14 ? c.text : "", .x = -5, .heading = -1});
    if (c.column == 5) testing::set_hull_name(book, 2, c.text);
    const std::vector<Row> rows = read_back(csv_text(book));
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[1].size(), header.size());
    EXPECT_EQ(rows[1][static_cast<std::size_t>(c.column)], c.expected);
    EXPECT_EQ(rows[1][7], "-5") << "a number stays a number";
    EXPECT_EQ(rows[1][10], "-1");
}

INSTANTIATE_TEST_SUITE_P(Fields, CsvFormulaGuard, ::testing::ValuesIn(guard_cases), testing::case_name);

// A tab or a carriage return never begins a field: the control codes are written as
// their glyphs, so the guard has nothing to mark.
TEST(CsvFile, TabAndCarriageReturnFirstAreGlyphs) {
    Book book{no_files};
    testing::put_ship(book, 1, {.name = "\tx", .note = "\ry"});
    const std::vector<Row> rows = read_back(csv_text(book));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][6], "\u25CBx");
    EXPECT_EQ(rows[1][14], "\u266Ay");
}

TEST(CsvFile, AnEmptyBookIsTheHeaderAlone) {
    const Book book{no_files};
    EXPECT_EQ(csv_text(book),
              "slot,id,owner,race,hull,hull_name,name,x,y,warp,heading,mass,seen_this_turn,position_current,note,"
              "estimated_x,estimated_y,age,relation,source\r\n");
}

TEST(CsvFile, AnOwnerAndAHullOutsideTheTablesKeepTheirNumbers) {
    Book book{no_files};
    testing::put_ship(book, 1, {.owner = 12, .hull = 106});
    const std::vector<Row> rows = read_back(csv_text(book));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][2], "12");
    EXPECT_EQ(rows[1][3], "race 12");
    EXPECT_EQ(rows[1][4], "106");
    EXPECT_EQ(rows[1][5], "");
}

}  // namespace
}  // namespace vexlor
