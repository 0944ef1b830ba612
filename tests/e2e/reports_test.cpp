// The reports on the real program: P hands the list to a stand-in `lp` found first on
// PATH, W writes it and the star map into the game directory; each says how it went
// until a key, and the page is then as it was.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "scenario.h"

namespace e2e {
namespace {

std::string whole_screen(const Terminal& t) {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += t.row_text(row) + "\n";
    return all;
}

// An `lp` in host/bin that keeps its standard input in host/printed and says something
// on stdout and stderr, as a real one does.
std::string write_stand_in_lp(const std::filesystem::path& host) {
    const std::filesystem::path lp = host / "bin" / "lp";
    write_file(lp, "#!/bin/sh\n"
                   "cat >> '" + (host / "printed").string() + "'\n"
                   "echo 'request id is desk-7 (1 file(s))'\n"
                   "echo 'lp: printer is slow today' >&2\n");
    chmod(lp.c_str(), 0755);
    return "PATH=" + (host / "bin").string() + ":/usr/bin:/bin";
}

TEST(ReportsSession, PrintAndWriteLeaveThePageAsItWas) {
    TempDir dir;
    const std::filesystem::path host = dir.path();
    ASSERT_TRUE(write_demo_game(host));
    // Through env(1): the harness puts its own PATH first in the child's environment.
    const std::string path = write_stand_in_lp(host);
    Terminal t(Launch{.program = "/usr/bin/env", .args = {path, VEXLOR_BINARY, "game1", "5"}, .dir = host.string()});
    ASSERT_TRUE(t.settle()) << t.dump();
    const std::string page = whole_screen(t);

    t.type("p");
    EXPECT_TRUE(t.wait_for("ships (desk)")) << t.dump();
    EXPECT_EQ(whole_screen(t).find("slow today"), std::string::npos) << "lp's chatter must not reach the screen";
    t.type("x");
    EXPECT_EQ(whole_screen(t), page);
    const std::string printed = file_bytes(host / "printed");
    EXPECT_EQ(printed.rfind("\n#", 0), 0u) << printed;
    EXPECT_NE(printed.find("\n#47\tCrystalline\t"), std::string::npos) << printed;

    t.type("w");
    EXPECT_TRUE(t.wait_for("vexlor.txt, vexlor.svg, vexlor.csv, vexlor.html")) << t.dump();
    t.press(Key::down);  // any key closes the message; an extended key does nothing more
    EXPECT_EQ(whole_screen(t), page);
    const std::string listed = file_bytes(host / "game1" / "vexlor.txt");
    EXPECT_NE(listed.find("\n#47\tCrystalline\t"), std::string::npos) << listed;
    const std::string map = file_bytes(host / "game1" / "vexlor.svg");
    EXPECT_NE(map.find("id=\"ship-47\""), std::string::npos) << map;
    const std::string page_file = file_bytes(host / "game1" / "vexlor.html");
    EXPECT_NE(page_file.find("{\"n\":47,"), std::string::npos) << page_file.substr(0, 2000);

    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
    EXPECT_EQ(file_bytes(host / "printed"), printed) << "one job for one P";
}

// A star map gone missing during the session: P says so until a key and the session goes
// on; the note typed before is in the book written at Escape.
TEST(ReportsSession, MissingStarMapDoesNotLoseTheSession) {
    TempDir dir;
    const std::filesystem::path host = dir.path();
    ASSERT_TRUE(write_demo_game(host));
    const std::string path = write_stand_in_lp(host);
    Terminal t(Launch{.program = "/usr/bin/env", .args = {path, VEXLOR_BINARY, "game1", "5"}, .dir = host.string()});
    ASSERT_TRUE(t.settle()) << t.dump();
    t.type("n");
    t.type("kept through P\r");
    const std::string page = whole_screen(t);
    std::filesystem::remove(host / "xyplan.dat");

    t.type("p");
    EXPECT_TRUE(t.wait_for("can't find xyplan.dat")) << t.dump();
    t.type("x");
    EXPECT_EQ(whole_screen(t), page);
    EXPECT_TRUE(t.running());

    t.press(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
    EXPECT_EQ(file_bytes(host / "printed"), "(missing)");
    EXPECT_NE(file_bytes(host / "game1" / "vexlor.dbf").find("kept through P"), std::string::npos);
}

}  // namespace
}  // namespace e2e
