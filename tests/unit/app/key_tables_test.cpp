// The key tables against the keys the README names, written out in
// support/documented_keys.h: a key dropped from a table, or a key no one documented,
// fails here. A walk of a table (the key-list pop-up shows what the table holds) cannot
// see a key that is missing from the table it walks.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "book/book.h"
#include "views/known_ships_popup.h"
#include "support/documented_keys.h"
#include "support/key_snapshots.h"
#include "support/put_ship.h"

namespace vexlor {
namespace {

using testing::browser_key_names;
using testing::in_both_cases;
using testing::list_key_names;

std::multiset<std::string> as_set(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

// The words of `text` split at `separator`.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end - at));
        if (end == std::string::npos) return parts;
        at = end + separator.size();
    }
}

// The first column of the README's key table ("| Key | Action |"), each cell's keys in
// their order.
std::vector<std::string> readme_key_column() {
    std::ifstream in(VEXLOR_README);
    std::vector<std::string> keys;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "| Key | Action |") inside = true;
        else if (inside && line.rfind("| ---", 0) == 0) continue;
        else if (inside && line.rfind("| ", 0) == 0) {
            for (const std::string& key : split(line.substr(2, line.find(" |", 2) - 2), ", ")) keys.push_back(key);
        } else if (inside) break;
    }
    return keys;
}

// As sets: the README may give a key more than one row.
TEST(KeyTables, TheHandWrittenListIsTheReadmesKeyTable) {
    const std::vector<std::string> readme = readme_key_column();
    EXPECT_EQ(std::set<std::string>(readme.begin(), readme.end()),
              std::set<std::string>(browser_key_names.begin(), browser_key_names.end()));
}

TEST(KeyTables, TheBrowserActsOnEveryKeyTheReadmeNamesAndOnNoOther) {
    std::vector<std::string> labels;
    for (const BrowserKey& key : browser_keys()) labels.push_back(key.label);
    EXPECT_EQ(as_set(labels), as_set(in_both_cases(browser_key_names)));
}

TEST(KeyTables, TheListsKeyListNamesEveryKeyOfTheList) {
    std::vector<std::string> labels;
    for (const KeyHelp& line : known_ships_keys()) {
        for (const std::string& key : split(line.keys, " ")) labels.push_back(key);
    }
    EXPECT_EQ(as_set(labels), as_set(list_key_names));
}

// Each order and filter key of the list, in capitals and small letters, as the title row
// names what it did. The book holds one ship, so every filter leaves something to say.
struct ListKeyCase {
    const char* keys;   // typed in the list; the last one is the key tried
    const char* title;  // the title row from "sort:" on, trailing blanks dropped
};

TEST(KeyTables, EveryOrderAndFilterKeyOfTheListActs) {
    const ListKeyCase cases[] = {
        {"TN", "sort: number  filter: none"},
        {"R", "sort: race  filter: none"},
        {"H", "sort: hull  filter: none"},
        {"S", "sort: name  filter: none"},
        {"T", "sort: last seen  filter: none"},
        {"1", "sort: number  filter: Federation"},
        {"2", "sort: number  filter: Lizard"},
        {"3", "sort: number  filter: Birdmen"},
        {"4", "sort: number  filter: Fascist"},
        {"5", "sort: number  filter: Privateer"},
        {"6", "sort: number  filter: Cyborg"},
        {"7", "sort: number  filter: Crystalline"},
        {"8", "sort: number  filter: Evil Empire"},
        {"9", "sort: number  filter: Robot"},
        {"A", "sort: number  filter: Rebel"},
        {"B", "sort: number  filter: Colonies"},
        {"90", "sort: number  filter: none"},
        {"V", "sort: number  filter: seen"},
        {"F", "sort: number  filter: foreign"},
        {"J", "sort: number  filter: near own ships"},
        {"D", "sort: distance  filter: none"},
        {"E", "sort: turns to reach  filter: none"},
        {"C", "sort: number  filter: contacts"},
        {"W", "sort: number  filter: new"},
        {"G", "sort: number  filter: seen again"},
        {"O", "sort: number  filter: not seen this turn"},
        {"M", "sort: number  filter: moved"},
        {"L", "sort: number  filter: allies"},
    };
    for (const ListKeyCase& c : cases) {
        for (const bool small : {false, true}) {
            std::string keys = c.keys;
            for (char& k : keys) k = small ? static_cast<char>(std::tolower(static_cast<unsigned char>(k))) : k;
            SCOPED_TRACE(keys);
            testing::SnapshotTerminal& terminal = testing::use_snapshot_terminal();
            Book book{no_files};
            testing::put_ship(book, 1, {.owner = 9, .hull = 1, .name = "Probe", .heading = 45, .seen = true});
            terminal.text("L" + keys + "\x1b\x1b");
            browse(book);
            ASSERT_EQ(terminal.snapshots.size(), keys.size() + 3);
            std::string title = terminal.snapshots[keys.size() + 1].text(2);
            title.erase(title.find_last_not_of(' ') + 1);
            ASSERT_NE(title.find("sort:"), std::string::npos) << title;
            EXPECT_EQ(title.substr(title.find("sort:")), c.title);
        }
    }
}

}  // namespace
}  // namespace vexlor
