// Messages for a terminal: what reaches it of a text that holds control bytes, broken
// UTF-8 and the 8-bit controls, in each kind of locale, and that a message goes out in
// one write.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/case_name.h"
#include "system/quit.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

struct TextCase {
    const char* name;
    std::string text;
    std::string utf8, ascii, eight_bit;  // what goes out in each kind of locale
};

const TextCase text_cases[] = {
    {"PlainText", "Cannot read /home/game/vexlor.dbf\n", "Cannot read /home/game/vexlor.dbf\n",
     "Cannot read /home/game/vexlor.dbf\n", "Cannot read /home/game/vexlor.dbf\n"},
    {"TabAndLineFeedStay", "a\tb\n", "a\tb\n", "a\tb\n", "a\tb\n"},
    {"ControlBytes", "g\x1b]2;x\x07\r\b\x7fz", "g?]2;x????z", "g?]2;x????z", "g?]2;x????z"},
    {"RawEightBitCsi", "g\x9b" "2J", "g?2J", "g?2J", "g?2J"},
    {"EveryC1Byte", std::string("\x80\x85\x8d\x90\x9b\x9c\x9d\x9f"), "????????", "????????", "????????"},
    {"C1InUtf8Form", "\xc2\x9b" "2J \xc2\x80", "?2J ?", "??2J ??", "\xc2?2J \xc2?"},
    {"ValidUtf8Kept", "Fl\xc3\xb6tte \xe2\x94\x80 \xf0\x9f\x9a\x80", "Fl\xc3\xb6tte \xe2\x94\x80 \xf0\x9f\x9a\x80",
     "Fl??tte ??? ????", "Fl\xc3\xb6tte \xe2?? \xf0???"},
    {"NoBreakSpaceIsNotAControl", "a\xc2\xa0z", "a\xc2\xa0z", "a??z", "a\xc2\xa0z"},
    {"Latin1Bytes", "caf\xe9 \xa0", "caf? ?", "caf? ?", "caf\xe9 \xa0"},
    {"BrokenSequences", "\xe2\x94 \xc3 \xed\xa0\x80 \xc0\xaf \xf5\x80\x80\x80", "?? ? ??? ?? ????", "?? ? ??? ?? ????",
     "\xe2? \xc3 \xed\xa0? \xc0\xaf \xf5???"},
    {"CutShortAtTheEnd", "ab\xe2\x94", "ab??", "ab??", "ab\xe2?"},
};

class TerminalTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TerminalTextTest, NoControlReachesTheTerminalInAnyLocale) {
    const TextCase& c = GetParam();
    EXPECT_EQ(for_terminal(c.text, TerminalCharset::utf8), c.utf8);
    EXPECT_EQ(for_terminal(c.text, TerminalCharset::ascii), c.ascii);
    EXPECT_EQ(for_terminal(c.text, TerminalCharset::eight_bit), c.eight_bit);
}

INSTANTIATE_TEST_SUITE_P(Texts, TerminalTextTest, ::testing::ValuesIn(text_cases), testing::case_name);

// Every byte value, in every locale: none of 0x80 to 0x9F comes out on its own, and in
// an 8-bit locale none at all.
TEST(TerminalTextTest, NoEightBitControlByteEverComesOut) {
    for (const TerminalCharset charset : {TerminalCharset::utf8, TerminalCharset::ascii, TerminalCharset::eight_bit}) {
        for (int first = 0x80; first <= 0xFF; ++first) {
            for (int second = 0x80; second <= 0xFF; ++second) {
                const std::string text = {static_cast<char>(first), static_cast<char>(second), 'x'};
                const std::string out = for_terminal(text, charset);
                for (std::size_t i = 0; i < out.size(); ++i) {
                    const auto byte = static_cast<unsigned char>(out[i]);
                    if (byte < 0x80 || byte > 0x9F) continue;
                    ASSERT_EQ(charset, TerminalCharset::utf8) << std::hex << first << " " << second;
                    ASSERT_GT(i, 0u) << "a continuation byte with nothing before it";
                    const auto lead = static_cast<unsigned char>(out[i - 1]);
                    ASSERT_FALSE(lead == 0xC2) << "a C1 control in UTF-8 form";
                    ASSERT_GE(lead, 0x80) << "0x80 to 0x9F on its own";
                }
            }
        }
    }
}

// A message goes out in one write: a packet pipe, whose every read returns what one
// write sent, gives all of it to one read.
TEST(TerminalTextTest, AMessageIsWrittenInOneGo) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_DIRECT), 0);
    std::FILE* stream = fdopen(ends[1], "w");
    ASSERT_NE(stream, nullptr);
    setvbuf(stream, nullptr, _IONBF, 0);  // as standard error is
    const std::string message = "vexlor: /tmp/game/vexlor.dbf is in use by another Vexlor (process 4242)\n";
    put_for_terminal(message.c_str(), stream);
    char got[512];
    const ssize_t length = read(ends[0], got, sizeof got);
    EXPECT_EQ(std::string(got, length > 0 ? static_cast<std::size_t>(length) : 0), message);
    std::fclose(stream);
    close(ends[0]);
}

}  // namespace
}  // namespace vexlor
