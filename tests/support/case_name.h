#pragma once
// Tables of test cases. Every case names itself in a `name` member (a few words), and
// gtest shows a case by that name, in its messages and in the test's name, never as a
// dump of its bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

namespace vexlor::testing {

template <class Case>
concept NamedCase = requires(const Case& c) { std::string_view(c.name); };

// gtest looks for a PrintTo beside the case's type: a test file brings this one there
// with `using vexlor::testing::PrintTo;` in the namespace of its cases.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The test's name of a case: its name with every character but letters and digits
// turned into '_'.
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name(std::string_view(info.param.name));
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    }
};
inline constexpr CaseName case_name{};

}  // namespace vexlor::testing
