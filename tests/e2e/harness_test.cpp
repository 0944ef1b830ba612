// The harness itself, on small shell programs: what it reads off the emulator, the keys
// it sends, the bounds on its waits, and the process control around the pty.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "harness/colours.h"
#include "harness/emulator.h"
#include "harness/terminal.h"

namespace e2e {
namespace {

// `script` run by /bin/sh on the pty; "$1" and on are `args`.
Terminal shell(const std::string& script, std::vector<std::string> args = {}) {
    std::vector<std::string> argv = {"-c", script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    return Terminal(Launch{.program = "/bin/sh", .args = argv});
}

// Prints its argument's bytes as they stand and ends.
constexpr const char* print_arg = "printf '%s' \"$1\"";

struct ColourCase {
    const char* sequence;
    int fg;
    int bg;
};

TEST(HarnessScreen, MapsColoursBackToPcColourNumbers) {
    const ColourCase cases[] = {
        {"", 7, 0},                      // the terminal's default colours
        {"\033[31;44m", 4, 1},           // red on blue: terminal order differs from PC order
        {"\033[36;44m", 3, 1},           // cyan on blue
        {"\033[33m", 6, 0},              // brown
        {"\033[1;32m", 10, 0},           // bold green shows bright green
        {"\033[1;97m", 15, 0},           // already bright: bold changes nothing
        {"\033[93;41m", 14, 4},          // bright yellow on red
        {"\033[38;5;12m", 9, 0},         // 256-colour index inside the 16
        {"\033[38;2;0;224;224m", 3, 0},  // direct colour equal to a palette entry
        {"\033[48;2;0;0;224m", 7, 1},
        {"\033[38;5;196m", -1, 0},       // outside the 16
        {"\033[7m", 0, 7},               // reverse video of the defaults
        {"\033[7;33;44m", 1, 6},
    };
    std::string bytes;
    for (const ColourCase& c : cases) bytes += std::string("\033[0m") + c.sequence + "x";
    Terminal t = shell(print_arg, {bytes});
    ASSERT_TRUE(t.wait_exit());
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE("case " + std::to_string(i) + ": " + (cases[i].sequence + (cases[i].sequence[0] ? 1 : 0)));
        EXPECT_EQ(t.cell(i + 1, 1).ch, U'x');
        EXPECT_EQ(t.cell(i + 1, 1).fg, cases[i].fg);
        EXPECT_EQ(t.cell(i + 1, 1).bg, cases[i].bg);
    }
    EXPECT_EQ(t.cell(3, 1).attr(), 0x13);
}

// With the terminal's own colours kept apart, a cell drawn in them is not taken for one
// that names light grey on black: the byte model's proof rests on this.
TEST(HarnessScreen, KeepsTheTerminalsOwnColoursApartWhenAsked) {
    const ColourCase cases[] = {
        {"", own_colour, own_colour},
        {"\033[37;40m", 7, 0},
        {"\033[37m", 7, own_colour},
        {"\033[97;40m\033[39m", own_colour, 0},
        {"\033[36;44m\033[49m", 3, own_colour},
        {"\033[1m", own_colour, own_colour},  // bold leaves the terminal's own foreground its own
    };
    Emulator screen(80, 2);
    screen.keep_default_colours_apart();
    // A clear fills the screen with the background it is sent in; a cell written after it
    // takes the pen's.
    std::string bytes = "\033[0;40m\033[2J\033[2;2H\033[0m \033[H";
    for (const ColourCase& c : cases) bytes += std::string("\033[0m") + c.sequence + "x";
    screen.feed(bytes);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE("case " + std::to_string(i) + ": " + (cases[i].sequence + (cases[i].sequence[0] ? 1 : 0)));
        EXPECT_EQ(screen.cell(i + 1, 1).fg, cases[i].fg);
        EXPECT_EQ(screen.cell(i + 1, 1).bg, cases[i].bg);
    }
    EXPECT_EQ(screen.cell(1, 2).bg, 0);
    EXPECT_EQ(screen.cell(2, 2).bg, own_colour);
}

TEST(HarnessScreen, ReadsGlyphsTextAndTheCursor) {
    Terminal t = shell(print_arg, {"\xe2\x95\x92\xe2\x95\x90\xe2\x95\xa4 ok\r\nline two\033[5;10H\033[?25l"});
    ASSERT_TRUE(t.wait_exit());
    EXPECT_EQ(t.cell(1, 1).ch, U'╒');
    EXPECT_EQ(t.cell(3, 1).ch, U'╤');
    EXPECT_EQ(t.cell(7, 1).ch, U' ');  // never written
    EXPECT_EQ(t.text(1, 1, 6), "╒═╤ ok");
    EXPECT_EQ(t.text(1, 2, 8), "line two");
    EXPECT_TRUE(t.screen().contains("ne tw"));
    EXPECT_EQ(t.cursor().col, 10);
    EXPECT_EQ(t.cursor().row, 5);
    EXPECT_FALSE(t.cursor().visible);

    Terminal shown = shell(print_arg, {"\033[?25l\033[?25h"});
    ASSERT_TRUE(shown.wait_exit());
    EXPECT_TRUE(shown.cursor().visible);
}

TEST(HarnessScreen, KeepsTheNormalScreenApartFromTheAlternateOne) {
    Terminal inside = shell(print_arg, {"before\r\n\033[?1049h\033[2Jinside"});
    ASSERT_TRUE(inside.wait_exit());
    EXPECT_TRUE(inside.screen().alt_screen());
    EXPECT_TRUE(inside.screen().contains("inside"));
    EXPECT_FALSE(inside.screen().contains("before"));

    Terminal left = shell(print_arg, {"before\r\n\033[?1049h\033[2Jinside\033[?1049lafter"});
    ASSERT_TRUE(left.wait_exit());
    EXPECT_FALSE(left.screen().alt_screen());
    EXPECT_EQ(left.text(1, 1, 6), "before");
    EXPECT_EQ(left.text(1, 2, 5), "after");
    EXPECT_FALSE(left.screen().contains("inside"));
}

TEST(HarnessScreen, DumpsRowsAndAttributes) {
    Terminal t = shell(print_arg, {"\033[36;44mbar\033[0m plain"});
    ASSERT_TRUE(t.wait_exit());
    EXPECT_EQ(t.dump().substr(0, 14), " 1|bar plain\n ");
    EXPECT_EQ(t.screen().dump_attrs(1, 1, 5, 1), " 1| 13 13 13 07 07\n");
}

// The bytes the program receives for each key, as od prints them.
struct KeyCase {
    Key key;
    const char* hex;
};

std::string received_hex(Terminal& t) {
    std::string hex;
    for (int row = 1; row <= t.screen().rows(); ++row) hex += t.row_text(row);
    std::erase_if(hex, [](char c) { return c == ' '; });
    return hex.substr(hex.find("ready") + 5);
}

TEST(HarnessKeys, SendsKeysAsAnXtermDoes) {
    const KeyCase cases[] = {
        {Key::up, "1b5b41"},       {Key::down, "1b5b42"},     {Key::right, "1b5b43"},
        {Key::left, "1b5b44"},     {Key::home, "1b5b48"},     {Key::end, "1b5b46"},
        {Key::page_up, "1b5b357e"}, {Key::page_down, "1b5b367e"}, {Key::insert, "1b5b327e"},
        {Key::del, "1b5b337e"},    {Key::f1, "1b4f50"},       {Key::f10, "1b5b32317e"},
        {Key::enter, "0d"},        {Key::backspace, "7f"},    {Key::escape, "1b"},
        {Key::tab, "09"},
    };
    std::string expected;
    for (const KeyCase& c : cases) expected += c.hex;
    expected += "41037a";  // typed text: "A", Ctrl-C, "z"
    const std::string count = std::to_string(expected.size() / 2);
    Terminal t = shell("stty raw -echo; printf ready; dd bs=1 count=" + count + " 2>/dev/null | od -An -tx1 -v");
    ASSERT_TRUE(t.wait_for("ready"));
    for (const KeyCase& c : cases) t.send_key(c.key);
    t.send("A\x03z");
    ASSERT_TRUE(t.wait_exit()) << t.dump();
    EXPECT_EQ(received_hex(t), expected) << t.dump();
}

TEST(HarnessKeys, FollowsTheProgramIntoApplicationCursorKeys) {
    Terminal t = shell("stty raw -echo; printf '\\033[?1hready'; dd bs=1 count=6 2>/dev/null | od -An -tx1 -v");
    ASSERT_TRUE(t.wait_for("ready"));
    t.send_key(Key::up);
    t.send_key(Key::home);
    ASSERT_TRUE(t.wait_exit()) << t.dump();
    EXPECT_EQ(received_hex(t), "1b4f411b4f48");
}

// A program that never settles or never ends costs the test its bound, no more.
struct HungCase {
    const char* name;
    const char* script;
    bool settles;
};

TEST(HarnessBounds, GivesUpOnAHungChildAndKillsIt) {
    const HungCase cases[] = {
        {"busy loop", "while :; do :; done", false},
        {"endless output", "exec yes", false},
        {"sleeps forever", "exec sleep 1000", true},
    };
    for (const HungCase& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t = shell(c.script);
        EXPECT_EQ(t.settle(Settle{milliseconds{100}, milliseconds{600}}), c.settles);
        EXPECT_FALSE(t.wait_exit(milliseconds{200}));
        EXPECT_FALSE(t.running());
        EXPECT_EQ(kill(t.pid(), 0), -1);  // reaped, not left behind
    }
}

TEST(HarnessProcess, ReportsResizesToTheChild) {
    Terminal t = shell("trap 'stty size' WINCH; stty size; while :; do sleep 0.05; done");
    ASSERT_TRUE(t.wait_for("25 80")) << t.dump();
    t.resize(100, 30);
    ASSERT_TRUE(t.wait_for("30 100")) << t.dump();
    EXPECT_EQ(t.screen().cols(), 100);
    EXPECT_EQ(t.screen().rows(), 30);
}

struct EndCase {
    const char* name;
    const char* script;
    std::function<void(Terminal&)> action;
    int code;
    int signal;
};

TEST(HarnessProcess, ReportsHowTheChildEnded) {
    const EndCase cases[] = {
        {"exit status", "exit 3", [](Terminal&) {}, 3, 0},
        {"signal", "exec sleep 1000", [](Terminal& t) { t.signal(SIGTERM); }, -1, SIGTERM},
        {"hang-up", "exec sleep 1000", [](Terminal& t) { t.hang_up(); }, -1, SIGHUP},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Terminal t = shell(c.script);
        ASSERT_TRUE(t.settle());
        c.action(t);
        const std::optional<Exit> exit = t.wait_exit();
        ASSERT_TRUE(exit);
        EXPECT_EQ(exit->code, c.code);
        EXPECT_EQ(exit->signal, c.signal);
    }
}

TEST(HarnessProcess, RecordsEveryByteAndTheLineModes) {
    Terminal plain = shell(print_arg, {"ab\n"});
    ASSERT_TRUE(plain.wait_exit());
    EXPECT_EQ(plain.output(), "ab\r\n");  // the tty turns a line feed into CR LF
    EXPECT_EQ(plain.bytes_received(), 4u);
    EXPECT_TRUE(plain.echo());
    EXPECT_TRUE(plain.canonical());

    Terminal raw = shell("stty -echo -icanon");
    ASSERT_TRUE(raw.wait_exit());
    EXPECT_FALSE(raw.echo());
    EXPECT_FALSE(raw.canonical());
}

TEST(HarnessProcess, StartsInTheChosenDirectoryWithTheChosenTerm) {
    Terminal t(Launch{.program = "/bin/sh",
                      .args = {"-c", "pwd; echo \"$TERM $LANG $EXTRA\""},
                      .dir = "/usr",
                      .term = "xterm-mono",
                      .env = {"EXTRA=yes"}});
    ASSERT_TRUE(t.wait_exit());
    EXPECT_EQ(t.output(), "/usr\r\nxterm-mono C.UTF-8 yes\r\n");
}

}  // namespace
}  // namespace e2e
