// P on the real program with stand-in `lp` programs found first on PATH: the notice
// that says what became of the job, the job's bytes, and an `lp` that takes its time.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "scenario.h"
#include "support/case_name.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using vexlor::testing::PrintTo;

std::string whole_screen(const Terminal& t) {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += t.row_text(row) + "\n";
    return all;
}

// An `lp` in host/bin running `body` with $out set to host, after noting its arguments
// (one a line) in host/args and its process id in host/lp.pid. Returns the PATH that
// finds it first.
std::string write_lp(const fs::path& host, const std::string& body) {
    const fs::path lp = host / "bin" / "lp";
    write_file(lp, "#!/bin/sh\n"
                   "out='" + host.string() + "'\n"
                   "printf '%s\\n' \"$@\" > \"$out/args\"\n"
                   "echo $$ > \"$out/lp.pid\"\n" +
                   body + "\n");
    chmod(lp.c_str(), 0755);
    return "PATH=" + (host / "bin").string() + ":/usr/bin:/bin";
}

std::size_t blocks_in(const std::string& list) {
    std::size_t count = 0;
    for (std::size_t at = list.find("\n#"); at != std::string::npos; at = list.find("\n#", at + 1)) ++count;
    return count;
}

// Whether `bytes` is well-formed UTF-8 in which the only control codes are tab and
// line feed.
::testing::AssertionResult printable_utf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7F)
                return ::testing::AssertionFailure() << "control code " << int(b) << " at " << i;
            ++i;
            continue;
        }
        const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 ? 1 : -1;
        if (more < 0 || b > 0xF4) return ::testing::AssertionFailure() << "bad lead byte at " << i;
        char32_t code = b & (0x3F >> more);
        for (int k = 1; k <= more; ++k) {
            const auto c = i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
            if ((c & 0xC0) != 0x80) return ::testing::AssertionFailure() << "cut sequence at " << i;
            code = code << 6 | (c & 0x3F);
        }
        if (code >= 0x80 && code <= 0x9F) return ::testing::AssertionFailure() << "C1 control at " << i;
        i += static_cast<std::size_t>(more) + 1;
    }
    return ::testing::AssertionSuccess();
}

struct NoticeCase {
    const char* name;
    const char* lp_body;  // null: no lp anywhere on PATH
    const char* notice;   // what the screen shows, up to the number of ships
    const char* after;    // and after it
};

const NoticeCase notice_cases[] = {
    {"Accepted", "cat > \"$out/printed\"; echo 'request id is desk-7 (1 file(s))'; echo 'lp: slow today' >&2",
     "Printed ", " ships (desk)"},
    {"Refused",
     "cat > /dev/null; echo 'lp: Error - no default destination available.' >&2; echo 'lp: and more' >&2; exit 1",
     "Printing failed: lp: Error - no default destination available.", ""},
    {"NoLp", nullptr, "No printer: lp not found", ""},
};

class PrintNotice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(PrintNotice, StaysUntilAKeyAndThePageIsThenAsItWas) {
    const NoticeCase& c = GetParam();
    const DemoGame game;
    const fs::path host = game.host();
    // Without /usr/bin, where the system's own lp may be.
    const std::string path = c.lp_body ? write_lp(host, c.lp_body) : "PATH=" + (host / "bin").string();
    DemoSession t(game, demo_with(host, path));
    ASSERT_TRUE(t.opened()) << t.dump();
    const std::string page = whole_screen(t);

    t.type("p");
    const std::string listed = c.lp_body ? file_bytes(host / "printed") : "";
    const std::string notice = std::string(c.notice) + (*c.after ? std::to_string(blocks_in(listed)) + c.after : "");
    EXPECT_TRUE(t.wait_for(notice)) << t.dump();
    EXPECT_EQ(whole_screen(t).find(" and more"), std::string::npos) << "one line of lp's errors";
    EXPECT_EQ(whole_screen(t).find("slow today"), std::string::npos) << t.dump();
    t.press(Key::down);  // closes the notice and does nothing more
    EXPECT_EQ(whole_screen(t), page);
    t.press(Key::page_down);
    EXPECT_NE(whole_screen(t), page) << "keys work again";

    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
}

INSTANTIATE_TEST_SUITE_P(Vexlor, PrintNotice, ::testing::ValuesIn(notice_cases), vexlor::testing::case_name);

// The demo's hostile name holds escape sequences, bell, backspace, line feed and
// carriage return: the job carries them as glyphs, exactly as W writes the list.
TEST(PrintJob, IsTheListFileInUtf8WithItsTitle) {
    const DemoGame game;
    const fs::path host = game.host();
    DemoSession t(game, demo_with(host, write_lp(host, "cat > \"$out/printed\"")));
    ASSERT_TRUE(t.opened()) << t.dump();
    t.type("p");
    EXPECT_TRUE(t.wait_for("(default printer)")) << t.dump();
    t.type("x");
    t.type("w");
    EXPECT_TRUE(t.wait_for("vexlor.txt, vexlor.svg")) << t.dump();
    t.type("x");
    t.press(Key::escape);
    ASSERT_TRUE(t.wait_exit());

    const std::string printed = file_bytes(host / "printed");
    EXPECT_TRUE(printed == file_bytes(host / "game1/vexlor.txt")) << printed;
    EXPECT_TRUE(printable_utf8(printed));
    EXPECT_NE(printed.find("Ghost\u2190[2J\u2022\u25D8\u25D9\u266A\u00A21m"), std::string::npos) << printed;
    EXPECT_EQ(file_bytes(host / "args"), "-t\nVexlor ship list\n");
}

// Whether process `pid` is gone altogether: ended and reaped (a zombie still shows).
bool gone(pid_t pid) { return access(("/proc/" + std::to_string(pid)).c_str(), F_OK) != 0; }

// An `lp` that does not end within the program's wait: the job is handed over, the
// program goes on, and the `lp` is reaped once it ends.
TEST(PrintJob, AnLpThatTakesItsTimeIsHandedTheJobAndReaped) {
    const DemoGame game;
    const fs::path host = game.host();
    const std::string path = write_lp(host, "while [ ! -e \"$out/go\" ]; do sleep 0.05; done\n"
                                            "cat > \"$out/printed\"");
    DemoSession t(game, demo_with(host, path));
    ASSERT_TRUE(t.opened()) << t.dump();
    const std::string page = whole_screen(t);

    t.type("p");
    EXPECT_TRUE(t.wait_for("handed over to lp, still running", std::chrono::milliseconds(15000))) << t.dump();
    t.type("x");
    EXPECT_EQ(whole_screen(t), page);
    t.press(Key::page_down);
    EXPECT_NE(whole_screen(t), page) << "keys work while lp runs";

    const pid_t lp = std::atoi(file_bytes(host / "lp.pid").c_str());
    ASSERT_GT(lp, 0);
    EXPECT_FALSE(gone(lp));
    write_file(host / "go");
    for (int i = 0; i < 200 && !gone(lp); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(gone(lp)) << "reaped once it ended";
    EXPECT_GT(blocks_in(file_bytes(host / "printed")), 0u) << "the whole job was handed over";
    EXPECT_TRUE(t.running());

    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
}

}  // namespace
}  // namespace e2e
