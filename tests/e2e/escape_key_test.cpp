// A lone Escape is a key of its own, told apart from the start of an escape sequence by
// a short delay that the program sets itself. The terminal's environment asks for a delay
// of a minute (ESCDELAY, which the curses library reads at start-up): a program that left
// the delay to its environment would sit on a lone Escape far beyond the waits here.

#include <gtest/gtest.h>

#include "screen_check.h"

namespace e2e {
namespace {

Launch with_long_escape_delay(const std::filesystem::path& host) {
    Launch launch = demo_session(host);
    launch.env.push_back("ESCDELAY=60000");
    return launch;
}

TEST(LoneEscape, QuitsTheBrowser) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    DemoSession t(game, with_long_escape_delay(host));
    ASSERT_TRUE(t.opened()) << t.dump();

    t.send("\x1b");  // nothing follows
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << "a lone Escape was still waiting for the rest of a sequence\n" << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").size(), 50000u);
}

TEST(LoneEscape, IsTypedIntoANote) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    DemoSession t(game, with_long_escape_delay(host));
    ASSERT_TRUE(t.opened()) << t.dump();
    t.type("N");

    t.send("\x1b");
    EXPECT_TRUE(t.wait_for("←")) << "a lone Escape was still waiting for the rest of a sequence\n" << t.dump();
    t.type("\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 2), "← ") << t.dump();
    quit_with_escape(t);
    EXPECT_EQ(file_bytes(host / "game1/vexlor.dbf").substr(40, 2), std::string("\x1b\0", 2));
}

}  // namespace
}  // namespace e2e
