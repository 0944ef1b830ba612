// The W key: the printed list as a UTF-8 file and the star map picture in the game
// directory, and the message that tells how it went.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "book/book.h"
#include "reports/csv_file.h"
#include "reports/list_file.h"
#include "screen/console.h"
#include "support/key_snapshots.h"
#include "support/report_fixture.h"
#include "support/screen_dump.h"
#include "support/svg_doc.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using testing::DirsFor;
using testing::StarMap;
using testing::TempDir;

std::string file_text(const std::string& path) {
    const auto bytes = testing::read_bytes(path);
    return {bytes.begin(), bytes.end()};
}

class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        keys_ = &testing::use_snapshot_terminal();
        textattr(0x02);
        clrscr();
        gotoxy(1, 12);
        cprintf("a row of the page that the message covers for a while ..........................");
        gotoxy(30, 4);
        textattr(0x13);
        keys_->plain('x');
        before_ = screen_state();
        // One ship whose name holds control codes and a code page 437 letter.
        ship_entry& e = book_.entry[2];
        e = {.id = 3, .x = -40, .y = 7, .warp = 1, .heading = -1, .mass = 55, .owner = 4};
        testing::set_name(e, "Ro\tse\n\x01\x82t\x7f");
        e.hull = 8;
        testing::set_hull_name(book_, 8, "Ore Hauler");
    }

    // The boxed message line of the one key the call waited for, and whether the screen,
    // the cursor and the attribute came back as they were.
    std::string message() const {
        EXPECT_EQ(keys_->snapshots.size(), 1u);
        EXPECT_EQ(keys_->keys_left(), 0u);
        const ScreenState& now = screen_state();
        EXPECT_EQ(testing::screen_picture(now), testing::screen_picture(before_));
        EXPECT_EQ(now.cursor_col, 30);
        EXPECT_EQ(now.cursor_row, 4);
        EXPECT_EQ(now.attribute, 0x13);
        if (keys_->snapshots.empty()) return {};
        const std::string row = keys_->snapshots[0].text(12);
        const std::size_t left = row.find('\xB3');
        const std::size_t right = row.rfind('\xB3');
        if (left == std::string::npos || right == left) return row;
        return row.substr(left, right - left + 1);  // between the box's two sides
    }

    testing::SnapshotTerminal* keys_ = nullptr;
    ScreenState before_;
    TempDir start_;
    TempDir game_;
    DirsFor dirs_{start_.path(), game_.path()};
    Book book_{no_files, game_.file("vexlor.dbf")};  // W writes beside the book
};

TEST_F(ListFileTest, WritesTheListAsUtf8WithGlyphsForControlCodes) {
    testing::write_star_map(start_.path());
    testing::write_bytes(game_.file("vexlor.txt"), std::vector<std::uint8_t>(5000, 'o'));  // an older, longer list

    write_list(book_);

    EXPECT_EQ(file_text(game_.file("vexlor.txt")),
              "\n#3\tFascist    \tRo\u25CBse\u25D9\u263A\u00E9t\u2302     Ore Hauler\n"
              "\tMass:55  \tlocation: In deep space  \t-40,7\n");
    // The scratch directory's path is too long for the notice beside the four names: its
    // start is cut.
    const std::string shown = message();
    EXPECT_TRUE(shown.starts_with("\xB3 Written to ...")) << shown;
    EXPECT_TRUE(shown.ends_with(game_.path().substr(game_.path().size() - 11) +
                                ": vexlor.txt, vexlor.svg, vexlor.csv, vexlor.html \xB3"))
        << shown;
    EXPECT_EQ(testing::list_dir(game_.path()),
              (std::vector<std::string>{"vexlor.csv", "vexlor.html", "vexlor.svg", "vexlor.txt"}));
}

// Works in `dir` for the length of a test: the game directories below are given
// relative to it, so that one as short as the notice leaves room for can be named.
class InDirectory {
public:
    explicit InDirectory(const std::string& dir) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(saved_); }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::filesystem::path saved_;
};

// However long the game directory, the notice keeps its verb and the four file names;
// a directory too long for the box loses its start instead. The box holds 74 cells:
// "Written to " and the names take 60 of them.
TEST_F(ListFileTest, ALongGameDirectoryLosesItsStartNeverTheVerbOrTheFiles) {
    testing::write_star_map(start_.path());
    const std::string files = ": vexlor.txt, vexlor.svg, vexlor.csv, vexlor.html";
    constexpr std::size_t room = 74 - 60;
    struct DirectoryCase {
        const char* name;
        std::size_t length;  // of the game directory's path
        bool whole;          // shown whole
    };
    const InDirectory here(game_.path());
    for (const DirectoryCase& c : {DirectoryCase{"fits the box exactly", room, true},
                                   DirectoryCase{"one cell too long", room + 1, false},
                                   DirectoryCase{"far too long", 200, false}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = "d/" + std::string(c.length - 2, 'g');
        std::filesystem::create_directories(dir);
        const DirsFor dirs(start_.path(), dir);
        book_.db_path = dir + "/vexlor.dbf";
        keys_->snapshots.clear();
        if (keys_->keys_left() == 0) keys_->plain('x');  // the first case has the fixture's key

        write_list(book_);

        const std::string shown = message();
        const std::string expected_dir = c.whole ? dir : "..." + dir.substr(dir.size() - (room - 3));
        EXPECT_EQ(shown, "\xB3 Written to " + expected_dir + files + " \xB3");
        EXPECT_EQ(file_text(dir + "/vexlor.html").empty(), false);
    }
}

TEST_F(ListFileTest, WritesTheStarMapBesideTheList) {
    testing::write_star_map(start_.path());
    testing::write_bytes(game_.file("vexlor.svg"), std::vector<std::uint8_t>(200000, 'o'));  // an older, longer map

    write_list(book_);

    message();
    const testing::SvgDoc doc(file_text(game_.file("vexlor.svg")));
    ASSERT_TRUE(doc.well_formed());
    const auto titles = doc.all("//s:g[@id='ship-3']/s:title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(testing::text(titles[0]),
              "#3\tFascist    \tRo\u25CBse\u25D9\u263A\u00E9t\u2302     Ore Hauler\n"
              "\tMass:55  \tlocation: In deep space  \t-40,7");
    EXPECT_EQ(doc.all("//s:g[" + testing::has_class("ship") + "]").size(), 1u);
    EXPECT_EQ(doc.all("//s:circle[" + testing::has_class("planet") + "]").size(), 4u);
}

// Each file is written on its own; a map that cannot be replaced is said so, the old map
// (here a directory in its way) is left as it was, and the CSV file is written all the same.
TEST_F(ListFileTest, AStarMapThatCannotBeWrittenIsReported) {
    testing::write_star_map(start_.path());
    std::filesystem::create_directory(game_.file("vexlor.svg"));

    // The whole message; the notice shows its end (AMessageTooLongForTheScreenKeepsItsEnd).
    EXPECT_EQ(write_game_files(book_).message, "vexlor.txt, vexlor.csv, vexlor.html written, cannot write " + game_.file("vexlor.svg"));
    EXPECT_EQ(testing::list_dir(game_.path()), (std::vector<std::string>{"vexlor.csv", "vexlor.html", "vexlor.svg", "vexlor.txt"}));
    EXPECT_EQ(file_text(game_.file("vexlor.csv")), csv_text(book_));
    EXPECT_TRUE(testing::list_dir(game_.file("vexlor.svg")).empty());
    EXPECT_NE(file_text(game_.file("vexlor.txt")).find("\n#3\tFascist"), std::string::npos);
}

TEST_F(ListFileTest, WritesTheCsvFileBesideTheList) {
    testing::write_star_map(start_.path());
    testing::write_bytes(game_.file("vexlor.csv"), std::vector<std::uint8_t>(50000, 'o'));  // an older, longer file

    write_list(book_);

    message();
    EXPECT_EQ(file_text(game_.file("vexlor.csv")), csv_text(book_));
}

// A CSV file that cannot be replaced is said so; the other three are written.
TEST_F(ListFileTest, ACsvFileThatCannotBeWrittenIsReported) {
    testing::write_star_map(start_.path());
    std::filesystem::create_directory(game_.file("vexlor.csv"));

    // The whole message; the notice shows its end (AMessageTooLongForTheScreenKeepsItsEnd).
    EXPECT_EQ(write_game_files(book_).message, "vexlor.txt, vexlor.svg, vexlor.html written, cannot write " + game_.file("vexlor.csv"));
    EXPECT_EQ(testing::list_dir(game_.path()),
              (std::vector<std::string>{"vexlor.csv", "vexlor.html", "vexlor.svg", "vexlor.txt"}));
    EXPECT_TRUE(testing::list_dir(game_.file("vexlor.csv")).empty());
}

// A browser map that cannot be replaced is said so; the other three are written.
TEST_F(ListFileTest, AHtmlMapThatCannotBeWrittenIsReported) {
    testing::write_star_map(start_.path());
    std::filesystem::create_directory(game_.file("vexlor.html"));

    // The whole message; the notice shows its end (AMessageTooLongForTheScreenKeepsItsEnd).
    EXPECT_EQ(write_game_files(book_).message,
              "vexlor.txt, vexlor.svg, vexlor.csv written, cannot write " + game_.file("vexlor.html"));
    EXPECT_EQ(testing::list_dir(game_.path()),
              (std::vector<std::string>{"vexlor.csv", "vexlor.html", "vexlor.svg", "vexlor.txt"}));
    EXPECT_TRUE(testing::list_dir(game_.file("vexlor.html")).empty());
}

TEST_F(ListFileTest, HoldsTheSameShipsAsThePrintedList) {
    testing::write_star_map(start_.path());
    book_.entry[2] = {};
    testing::fill_sample_book(book_);  // plain ASCII names: the file is the printed bytes

    write_list(book_);

    EXPECT_EQ(file_text(game_.file("vexlor.txt")),
              testing::sample_list);
    message();
}

TEST_F(ListFileTest, MissingStarMapWritesNothing) {
    testing::write_star_map(start_.path(), StarMap::no_names);
    write_list(book_);
    EXPECT_EQ(message(), "\xB3 Nothing written: can't find planet.nm \xB3");
    EXPECT_TRUE(testing::list_dir(game_.path()).empty());
}

TEST_F(ListFileTest, UnwritableDirectoryIsReported) {
    testing::write_star_map(start_.path());
    // A path below a regular file: no one can create a file there, not even root.
    const std::string blocked = game_.file("plain-file");
    testing::write_bytes(blocked, {'x'});
    DirsFor dirs(start_.path(), blocked);
    book_.db_path = blocked + "/vexlor.dbf";

    // The whole message; the notice shows its end (AMessageTooLongForTheScreenKeepsItsEnd).
    EXPECT_EQ(write_game_files(book_).message, "Cannot write " + blocked + "/vexlor.txt, vexlor.svg, vexlor.csv, vexlor.html");
    EXPECT_EQ(testing::list_dir(game_.path()), std::vector<std::string>{"plain-file"});
}

// A game directory's name is UTF-8, as the system keeps it; the notice shows each of its
// characters as the screen's own, and "?" for one the screen has no form for.
TEST_F(ListFileTest, TheGameDirectoryIsShownInTheScreensCharacters) {
    testing::write_star_map(start_.path());
    const std::string dir = game_.file("g\xC3\xA4me\xE2\x82\xAC");  // "gäme€"
    std::filesystem::create_directory(dir);
    DirsFor dirs(start_.path(), dir);
    book_.db_path = dir + "/vexlor.dbf";

    write_list(book_);

    const std::string end = "/g\x84me?: vexlor.txt, vexlor.svg, vexlor.csv, vexlor.html \xB3";  // ä is 0x84 in code page 437
    const std::string shown = message();
    EXPECT_TRUE(shown.ends_with(end)) << shown;
}

TEST_F(ListFileTest, AMessageTooLongForTheScreenKeepsItsEnd) {
    testing::write_star_map(start_.path());
    const std::string blocked = game_.file("plain-file");
    testing::write_bytes(blocked, {'x'});
    DirsFor dirs(start_.path(), blocked + "/" + std::string(90, 'd'));
    book_.db_path = blocked + "/" + std::string(90, 'd') + "/vexlor.dbf";

    write_list(book_);

    const std::string shown = message();
    EXPECT_EQ(shown.size(), 78u);
    EXPECT_EQ(shown.substr(0, 5), "\xB3 ...");
    EXPECT_TRUE(shown.ends_with("dddd/vexlor.txt, vexlor.svg, vexlor.csv, vexlor.html \xB3")) << shown;
}

}  // namespace
}  // namespace vexlor
