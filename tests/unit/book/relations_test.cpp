// The player's relations: the text of vexlor.rel read and written, and the file beside
// the book that a start reads.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "book/relations.h"
#include "book/relations_file.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using testing::TempDir;

// Races count from 1 and the array from 0, so race 11 sits at index 10. Nothing checks the range
// here: pass 1 to 11. Races not named keep the default, enemy.
Relations with(std::initializer_list<std::pair<int, Relation>> set) {
    Relations r;
    for (const auto& [race, relation] : set) r.of_race[static_cast<std::size_t>(race - 1)] = relation;
    return r;
}

TEST(RelationsText, ReadsEveryLineTheFormatAllowsAndRefusesTheRest) {
    // A bad_line of 0 means the text was accepted; otherwise it is the number, from 1, of the line
    // that was refused. A refusal discards the good lines before it too: "2 ally" followed by "12
    // ally" gives bad_line 2 and leaves race 2 an enemy.
    struct TextCase {
        const char* name;
        std::string text;
        int bad_line;
        Relations relations;
    };
    const TextCase cases[] = {
        {"empty", "", 0, {}},
        {"two races", "2 ally\n3 neutral\n", 0, with({{2, Relation::ally}, {3, Relation::neutral}})},
        {"comments, blanks, tabs, CR LF, no last line end", "# mine\n\n  2\tally  \r\n11 neutral", 0,
         with({{2, Relation::ally}, {11, Relation::neutral}})},
        {"enemy said outright", "4 enemy\n", 0, {}},
        {"race 12", "2 ally\n12 ally\n", 2, {}},
        {"race 0", "0 ally\n", 1, {}},
        {"race code a", "a ally\n", 1, {}},
        {"three digits", "002 ally\n", 1, {}},
        {"unknown word", "2 friend\n", 1, {}},
        {"capital letters", "2 Ally\n", 1, {}},
        {"no word", "2\n", 1, {}},
        {"something after the word", "2 ally at last\n", 1, {}},
        {"a race twice", "2 ally\n2 enemy\n", 2, {}},
        {"a zero byte", std::string("2 ally\n3 ne\0utral\n", 17), 2, {}},
        {"garbage", "\x89PNG\r\n\x1a\n", 1, {}},
        {"too large", std::string(relations_file_limit + 1, '#'), 1, {}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RelationsRead read = read_relations(c.text);
        EXPECT_EQ(read.bad_line, c.bad_line);
        EXPECT_TRUE(read.relations == c.relations) << "a file that cannot be used gives the defaults";
    }
}

TEST(RelationsText, WritesWhatItReadsLeavingOutTheOwnRace) {
    // Race 5 is given a relation on purpose, although it is the own race passed to relations_text,
    // so that its absence from the text means something.
    const Relations r = with({{1, Relation::ally}, {5, Relation::ally}, {11, Relation::neutral}});
    const std::string text = relations_text(r, 5);
    // The leading newline ties the match to the start of a line, so "\n1 " cannot match race 11.
    // It also means that the race lines looked for below cannot be the first line of the text.
    EXPECT_EQ(text.find("\n5 "), std::string::npos) << text;
    EXPECT_NE(text.find("\n1 ally\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n11 neutral\n"), std::string::npos) << text;
    const RelationsRead back = read_relations(text);
    EXPECT_EQ(back.bad_line, 0);
    // Race 5 comes back as the default enemy, so the round trip keeps the relations of the other
    // races only.
    EXPECT_TRUE(back.relations == with({{1, Relation::ally}, {11, Relation::neutral}}));
}

TEST(RelationsText, AKeyTurnsEachRelationIntoTheNext) {
    EXPECT_EQ(next_relation(Relation::enemy), Relation::neutral);
    EXPECT_EQ(next_relation(Relation::neutral), Relation::ally);
    EXPECT_EQ(next_relation(Relation::ally), Relation::enemy);
    // Race 12 is past the last race, and of() must answer with the default rather than index
    // outside the array.
    EXPECT_EQ(Relations{}.of(12), Relation::enemy) << "a number that names no race";
}

TEST(RelationsFileTest, AFileThatCannotBeUsedGivesOneNoticeAndIsKept) {
    struct FileCase {
        const char* name;
        // Puts the path into the state under test. The lambdas capture nothing, which lets them
        // convert to this plain function pointer.
        void (*make)(const std::string& path);
        const char* notice;  // "" for none
    };
    const FileCase cases[] = {
        {"no file", [](const std::string&) {}, ""},
        {"empty", [](const std::string& p) { testing::write_bytes(p, {}); }, ""},
        {"garbage", [](const std::string& p) { testing::write_bytes(p, {'x', 'y', '\n'}); },
         "vexlor.rel line 1 is not understood: every race taken as an enemy until you change one (R)"},
        {"race 12", [](const std::string& p) { testing::write_bytes(p, {'1', '2', ' ', 'a', 'l', 'l', 'y'}); },
         "vexlor.rel line 1 is not understood: every race taken as an enemy until you change one (R)"},
        {"a directory", [](const std::string& p) { mkdir(p.c_str(), 0755); },
         "vexlor.rel is not a file: every race taken as an enemy until you change one (R)"},
        {"too large", [](const std::string& p) { testing::write_bytes(p, std::vector<std::uint8_t>(5000, '#')); },
         "vexlor.rel is too large: every race taken as an enemy until you change one (R)"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case keeps the file or directory made by one case from being
        // found by the next.
        TempDir dir;
        const std::string path = relations_path(dir.file("vexlor.dbf"));
        ASSERT_EQ(path, dir.file("vexlor.rel"));
        c.make(path);
        // False for the missing file and for the directory, which have no bytes to compare; the
        // check after the load is then skipped.
        const bool was_file = std::filesystem::is_regular_file(path);
        const auto before = was_file ? testing::read_bytes(path) : std::vector<std::uint8_t>{};
        const RelationsFile read = load_relations(path);
        EXPECT_EQ(read.notice, c.notice);
        EXPECT_TRUE(read.relations == Relations{});
        if (was_file) {
            EXPECT_EQ(testing::read_bytes(path), before) << "reading never rewrites it";
        }
    }
}

TEST(RelationsFileTest, WhatIsSavedIsReadAtTheNextStart) {
    TempDir dir;
    const std::string path = relations_path(dir.file("vexlor.dbf"));
    // Race 5 is left at its default here, because a save drops the own race and the comparison of
    // the whole set would fail otherwise.
    const Relations r = with({{2, Relation::ally}, {7, Relation::neutral}});
    ASSERT_TRUE(save_relations(path, r, 5));
    const RelationsFile read = load_relations(path);
    EXPECT_EQ(read.notice, "");
    EXPECT_TRUE(read.relations == r);
    // The parent directory does not exist, and save_relations has to report that by returning
    // false.
    EXPECT_FALSE(save_relations(dir.file("no such dir/vexlor.rel"), r, 5));
}

}  // namespace
}  // namespace vexlor
