// The man page against the program: every key in the browser's key tables is named in
// bold in the page's KEYS section, so a key added to a table without its line in the
// page fails here.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/key_loop.h"
#include "views/map_view.h"

namespace vexlor {
namespace {

std::vector<std::string> page_lines() {
    std::ifstream in(VEXLOR_MAN_PAGE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines from ".SH KEYS" to the next section heading.
std::vector<std::string> keys_section(const std::vector<std::string>& lines) {
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.rfind(".SH", 0) == 0) inside = line == ".SH KEYS";
        else if (inside) section.push_back(line);
    }
    return section;
}

// The arguments of a macro line, double quotes grouping words.
std::vector<std::string> macro_arguments(const std::string& rest) {
    std::vector<std::string> args;
    std::string arg;
    bool quoted = false, any = false;
    for (char c : rest) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any || !arg.empty()) args.push_back(arg);
            arg.clear();
            any = false;
        } else {
            arg += c;
        }
    }
    if (any || !arg.empty()) args.push_back(arg);
    return args;
}

// Every text the lines set in bold: .B lines, the bold half of .BR/.RB/.BI/.IB, and
// \fB...\fR runs.
std::set<std::string> bold_texts(const std::vector<std::string>& lines) {
    std::set<std::string> bold;
    const std::regex inline_bold(R"(\\fB(.*?)\\f[RPI])");
    for (const std::string& line : lines) {
        for (std::sregex_iterator m(line.begin(), line.end(), inline_bold), end; m != end; ++m) bold.insert((*m)[1]);
        const std::string macro = line.substr(0, line.find(' '));
        if (line.size() <= macro.size()) continue;
        const std::vector<std::string> args = macro_arguments(line.substr(macro.size() + 1));
        if (macro == ".B") {
            std::string all;
            for (const std::string& a : args) all += (all.empty() ? "" : " ") + a;
            bold.insert(all);
        }
        const int first_bold = macro == ".BR" || macro == ".BI" ? 0 : macro == ".RB" || macro == ".IB" ? 1 : -1;
        for (std::size_t k = static_cast<std::size_t>(first_bold); first_bold >= 0 && k < args.size(); k += 2)
            bold.insert(args[k]);
    }
    return bold;
}

TEST(ManPage, NamesEveryKeyOfTheBrowserInItsKeysSection) {
    const std::vector<std::string> section = keys_section(page_lines());
    ASSERT_FALSE(section.empty()) << "no KEYS section in " << VEXLOR_MAN_PAGE;
    const std::set<std::string> bold = bold_texts(section);
    const std::vector<BrowserKey> keys = browser_keys();
    ASSERT_FALSE(keys.empty());
    for (const BrowserKey& key : keys) {
        ASSERT_TRUE(key.label && *key.label) << "a key without a name in the key tables";
        EXPECT_TRUE(bold.count(key.label)) << "key " << key.label << " is not named in bold in the KEYS section of "
                                           << VEXLOR_MAN_PAGE;
    }
}

// The map's keys too, each named in bold in the same section.
TEST(ManPage, NamesEveryKeyOfTheMapInItsKeysSection) {
    const std::set<std::string> bold = bold_texts(keys_section(page_lines()));
    for (const MapKeyName& key : map_keys()) {
        EXPECT_TRUE(bold.count(key.label)) << "map key " << key.label << " is not named in bold in the KEYS section of "
                                           << VEXLOR_MAN_PAGE;
    }
}

// The reader above, on the forms the page uses.
TEST(ManPage, BoldTextsAreReadFromEveryMacroForm) {
    const std::set<std::string> bold =
        bold_texts({".B Enter", ".BR PgUp \", \" PgDn", ".RB ( F1 )", "\\fBN\\fR, \\fBn\\fR", ".I vexlor.txt"});
    EXPECT_EQ(bold, (std::set<std::string>{"Enter", "PgUp", "PgDn", "F1", "N", "n"}));
}

}  // namespace
}  // namespace vexlor
