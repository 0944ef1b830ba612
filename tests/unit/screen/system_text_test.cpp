// The system's UTF-8 text (paths, other programs' messages) shown in the screen's code
// page 437: every character the page has as its code, anything else as "?", and never a
// byte that belongs to no character.

#include <gtest/gtest.h>

#include <string>

#include "screen/system_text.h"
#include "support/case_name.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

struct SystemTextCase {
    const char* name;
    std::string text;
    std::string shown;
};

const SystemTextCase system_text_cases[] = {
    {"ascii_stays", "/home/pat/game1", "/home/pat/game1"},
    {"two_byte_letter", "g\xC3\xA4me", "g\x84me"},
    {"three_byte_box_line", "\xE2\x95\x90", "\xCD"},
    {"no_form_in_the_page", "\xE2\x82\xAC 5", "? 5"},
    {"four_byte_character", "a\xF0\x9F\x9A\x80z", "a?z"},
    {"latin1_byte_alone", "g\xE4me", "g?me"},
    {"sequence_cut_at_the_end", "ab\xC3", "ab?"},
    {"sequence_cut_by_ascii", "\xE2\x95x", "??x"},
    {"stray_continuation_byte", "\x80z", "?z"},
};

class SystemText : public ::testing::TestWithParam<SystemTextCase> {};

TEST_P(SystemText, ShowsEachCharacterAsTheScreensCode) {
    EXPECT_EQ(system_text_for_screen(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemText, ::testing::ValuesIn(system_text_cases), testing::case_name);

}  // namespace
}  // namespace vexlor
