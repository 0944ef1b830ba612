// The man page as `man vexlor` shows it: rendered by man from the page the build fills
// in, every key has its own tag line in its part of the KEYS section. The keys are
// written out below, apart from the program's key tables, and the tables are held to
// that list, so a key added to a table without its entry in the page fails here, and so
// does an entry that markup has run into the text of the one before.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "views/map_view.h"
#include "support/run_program.h"

namespace vexlor {
namespace {

using testing::run_program;

// The tag lines each part of KEYS must have, exactly as a reader sees them: the keys
// of one entry, joined by ", ".
struct KeyPart {
    const char* heading;
    std::vector<std::string> tags;
};

const std::vector<KeyPart> key_parts = {
    {"The browser",
     {"Up, Down", "PgUp, PgDn", "Home, End", "G, g", "/", "F3", "Enter", "N, n", "Delete", "U, u", "T, t", "I, i", "L, l",
      "S, s", "R, r", "M, m", "P, p", "W, w", "F1", "?, h, H", "Escape, q, Q"}},
    {"The star map",
     {"Up, Down, Left, Right", "Tab, Shift-Tab", "+, -", "0", "Enter", "T", "N", "I", "Space", "Escape", "R, C, P", "?"}},
    {"Known ships",
     {"Up, Down, PgUp, PgDn, Home, End", "Enter", "Escape", "N, R, H, S, T", "D, E", "1 to 9, A, B", "V", "F", "C", "L",
      "W, G, O, M", "J", "I", "?"}},
    {"Notes", {"Enter", "Backspace, Left"}},
    {"Fleet strength", {"1 to 9, a, b"}},
    {"Everywhere", {"Ctrl-L", "Ctrl-Z"}},
};

// The page rendered 80 columns wide, overstrikes removed, one string a line.
std::vector<std::string> rendered_page() {
    const auto result = run_program(
        {"/usr/bin/env", "MANWIDTH=80", "MAN_KEEP_FORMATTING=", "LC_ALL=C.UTF-8", VEXLOR_MAN, "-l", VEXLOR_BUILT_MAN_PAGE},
        "/");
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines;
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) {
        std::string plain;
        for (char c : line) {
            if (c == '\b') {
                if (!plain.empty()) plain.pop_back();
            } else {
                plain += c;
            }
        }
        lines.push_back(plain);
    }
    return lines;
}

// The lines of one subsection of KEYS (its heading indented three columns), up to the
// next subsection or section.
std::vector<std::string> key_part(const std::vector<std::string>& page, const std::string& heading) {
    std::vector<std::string> part;
    bool in_keys = false, inside = false;
    for (const std::string& line : page) {
        const bool section = !line.empty() && line[0] != ' ';
        const bool subsection = line.rfind("   ", 0) == 0 && line.size() > 3 && line[3] != ' ';
        if (section) in_keys = line == "KEYS";
        if (section || subsection) inside = in_keys && subsection && line == "   " + heading;
        else if (inside) part.push_back(line);
    }
    return part;
}

// A tag line: the tag at column 7, alone on its line, or followed on the same line by
// its text at column 14 when the tag is short enough to leave a blank before it.
bool has_tag_line(const std::vector<std::string>& part, const std::string& tag) {
    const std::string at = "       " + tag;
    for (const std::string& line : part) {
        if (line == at) return true;
        if (tag.size() <= 6 && line.size() > 14 && line.rfind(at, 0) == 0 &&
            line.find_first_not_of(' ', at.size()) == 14)
            return true;
    }
    return false;
}

TEST(ManPage, EveryKeyIsItsOwnTagLineInItsPartOfKeys) {
    const std::vector<std::string> page = rendered_page();
    for (const KeyPart& expected : key_parts) {
        const std::vector<std::string> part = key_part(page, expected.heading);
        ASSERT_FALSE(part.empty()) << "no \"" << expected.heading << "\" in the rendered KEYS section";
        for (const std::string& tag : expected.tags)
            EXPECT_TRUE(has_tag_line(part, tag)) << "\"" << tag << "\" is not a tag line of \"" << expected.heading
                                                 << "\" in the rendered man page";
    }
}

// The keys the list above names under `headings`, each on its own.
std::set<std::string> listed_keys(const std::set<std::string>& headings) {
    std::set<std::string> listed;
    for (const KeyPart& part : key_parts) {
        if (!headings.count(part.heading)) continue;
        for (const std::string& tag : part.tags)
            for (std::size_t at = 0, end; at < tag.size(); at = end + 2) {
                end = tag.find(", ", at);
                if (end == std::string::npos) end = tag.size();
                listed.insert(tag.substr(at, end - at));
            }
    }
    return listed;
}

// The browser's and the map's key tables against the list above: a key the program
// knows and the list does not would go unchecked.
TEST(ManPage, TheKeyListAboveHoldsEveryKeyOfTheBrowsersTables) {
    const std::set<std::string> listed = listed_keys({"The browser", "Everywhere"});
    for (const BrowserKey& key : browser_keys())
        EXPECT_TRUE(listed.count(key.label)) << "key " << key.label << " of the browser's tables is not in this test's list";
    const std::set<std::string> on_map = listed_keys({"The star map"});
    for (const MapKeyName& key : map_keys())
        EXPECT_TRUE(on_map.count(key.label)) << "key " << key.label << " of the map's table is not in this test's list";
}

// The page's text as one line, blanks collapsed, so a phrase is found across a line
// break or a justified gap.
std::string flowing_text(const std::vector<std::string>& page) {
    std::string text;
    for (const std::string& line : page)
        for (char c : line + " ")
            if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    return text;
}

// What the page says of the terminal it needs agrees with itself, the README and
// --help: 80 x 24 is enough, colours are not needed.
TEST(ManPage, SaysOnceWhatTerminalItNeeds) {
    const std::string text = flowing_text(rendered_page());
    struct Phrase {
        const char* text;
        bool present;
    };
    for (const Phrase& phrase : {Phrase{"at least 80 columns and 24 rows, with or without colours", true},
                                 Phrase{"80 columns and 25 rows", false}, Phrase{"colour terminal", false},
                                 Phrase{"at least 80 x 24 cells", true}})
        EXPECT_EQ(text.find(phrase.text) != std::string::npos, phrase.present)
            << "\"" << phrase.text << "\" " << (phrase.present ? "missing from" : "found in") << " the rendered page";
}

// The reader above on a fault the page once had: an entry whose .TP ran into the text
// before it is no tag line.
TEST(ManPage, AnEntryRunIntoTheTextBeforeIsNoTagLine) {
    const std::vector<std::string> part = {
        "       T, t   The track of the ship under the bar.  A ship with nothing",
        "              recorded gets a notice instead..TP L, l The list of known",
        "       ?, h, H",
        "       Delete Forget the ship under the bar at once",
        "       Every other key does nothing.",
    };
    EXPECT_TRUE(has_tag_line(part, "T, t"));
    EXPECT_FALSE(has_tag_line(part, "L, l"));
    EXPECT_TRUE(has_tag_line(part, "?, h, H"));
    EXPECT_TRUE(has_tag_line(part, "Delete"));
    EXPECT_FALSE(has_tag_line(part, "Every"));
}

}  // namespace
}  // namespace vexlor
