// Control keys that are not commands: they change nothing and the next key keeps its
// own meaning.

#include <gtest/gtest.h>

#include "screen_check.h"

namespace e2e {
namespace {

TEST(ControlKeys, CtrlAtDoesNotTurnTheNextKeyIntoAnExtendedOne) {
    const DemoGame game;
    const std::filesystem::path host = game.host();
    DemoSession t(game);
    ASSERT_TRUE(t.opened()) << t.dump();
    t.press(Key::down, 4);  // ship 5
    const auto before = image_of(t);

    // Ctrl-@ sends a NUL byte; followed by S it must not read as 0, 83 (Delete).
    t.send(std::string("\0", 1));
    ASSERT_TRUE(t.settle()) << t.dump();
    EXPECT_TRUE(differences(before, image_of(t)).empty()) << t.dump();
    t.type("S");
    EXPECT_TRUE(t.screen().contains("(Enter race 1,2...a,b)")) << "S opens the summary\n" << t.dump();
    t.type("5");
    t.type("x");
    quit_with_escape(t);
    const std::string book = file_bytes(host / "game1/vexlor.dbf");
    ASSERT_EQ(book.size(), 50000u);
    EXPECT_NE(book.substr(4 * 100, 100), std::string(100, '\0')) << "ship 5 was not killed";
}

}  // namespace
}  // namespace e2e
