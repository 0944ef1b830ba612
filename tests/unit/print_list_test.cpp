// The printed ship list: the exact byte stream, the printer status check, and a missing
// star-map file that is reported on the screen without ending the program.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "book/book.h"
#include "book/planets.h"
#include "reports/saveit.h"
#include "reports/ship_list.h"
#include "screen/console.h"
#include "screen/headless_terminal.h"
#include "support/key_snapshots.h"
#include "support/report_fixture.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using testing::CapturedPrinter;
using testing::DirsFor;
using testing::StarMap;
using testing::TempDir;

using testing::sample_list;

// A screen full of something, so a change to it shows.
void paint_screen() {
    textattr(0x02);
    clrscr();
    for (int row = 1; row <= screen_rows; ++row) {
        gotoxy(1, row);
        cprintf("row %02d ........................................................................", row);
    }
    // Leaves the cursor and the attribute at values the rows above did not use, so code that draws
    // and then fails to put them back is noticed even when the cells are the same.
    gotoxy(17, 9);
    textattr(0x13);
}

// Equal cells are not enough for an untouched screen: the cursor's place and type and the current
// attribute count too.
bool same_screen(const ScreenState& a, const ScreenState& b) {
    return a.cells == b.cells && a.cursor_col == b.cursor_col && a.cursor_row == b.cursor_row &&
           a.attribute == b.attribute && a.cursor_type == b.cursor_type;
}

class PrintListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless terminal has to be in use before paint_screen draws, so that the drawing
        // goes to it.
        keys_ = &use_headless_terminal();
        testing::fill_sample_book(book_);
        paint_screen();
    }

    HeadlessTerminal* keys_ = nullptr;
    TempDir start_;
    // Built from start_.path(), so it must be declared after start_; members are constructed in
    // the order of their declaration.
    DirsFor dirs_{start_.path(), start_.path()};
    CapturedPrinter printer_;
    Book book_{no_files};
};

TEST_F(PrintListTest, SendsEveryShipWithAHeadingAsOneJobDrawingNothing) {
    testing::write_star_map(start_.path());
    const ScreenState before = screen_state();
    PrintData(book_);
    EXPECT_EQ(printer_.log().bytes, sample_list);
    EXPECT_EQ(printer_.log().finished_jobs, 1);
    EXPECT_TRUE(same_screen(screen_state(), before));
}

TEST_F(PrintListTest, ABookWithoutHeadingsSendsNoByte) {
    testing::write_star_map(start_.path());
    // A heading of 0 keeps a ship off the list, whatever else its entry holds.
    for (ship_entry& e : book_.entry) e.heading = 0;
    PrintData(book_);
    EXPECT_EQ(printer_.log().bytes, "");
}

TEST_F(PrintListTest, OnlyTimeOutOrIoErrorStopsThePrinting) {
    testing::write_star_map(start_.path());
    struct Case {
        int status;
        bool prints;
    };
    // Bit 0x01 is the time-out and 0x08 the I/O error; either one stops the list, as do both in
    // 0x09 and 0xFF. 0xF6 is 1111 0110 in binary, with every bit set except those two, and still
    // prints.
    for (const Case c : {Case{0x01, false}, {0x08, false}, {0x09, false}, {0xFF, false}, {0x00, true},
                         {0x90, true}, {0xF6, true}}) {
        SCOPED_TRACE(c.status);
        // The log outlives a case, so it is emptied each time. The status is set after that,
        // because the reset would wipe it.
        printer_.log() = {};
        printer_.log().status_byte = c.status;
        const ScreenState before = screen_state();
        PrintData(book_);
        EXPECT_EQ(printer_.log().bytes, c.prints ? sample_list : "");
        // The status is asked for once for the whole list, not for each ship.
        EXPECT_EQ(printer_.log().status_calls, 1);
        EXPECT_TRUE(same_screen(screen_state(), before));
    }
}

TEST_F(PrintListTest, MissingStarMapIsShownUntilAKeyAndNothingIsSent) {
    struct Case {
        StarMap files;
        const char* message;
    };
    for (const Case c : {Case{StarMap::no_xyplan, "can't find xyplan.dat"},
                         {StarMap::no_names, "can't find planet.nm"},
                         {StarMap::neither, "can't find xyplan.dat"}}) {
        SCOPED_TRACE(c.message);
        // A fresh directory for each case, so that a star-map file written for one case cannot
        // stand in for the one the next case leaves out.
        TempDir start;
        DirsFor dirs(start.path(), start.path());
        testing::write_star_map(start.path(), c.files);
        auto& keys = testing::use_snapshot_terminal();
        // Painted again after the change of terminal, so that the state saved below is a full
        // screen on the terminal now in use.
        paint_screen();
        keys.extended(scan::down);  // both codes of the key are taken
        const ScreenState before = screen_state();

        PrintData(book_);

        // The message can only be checked in the snapshot: by the time PrintData returns, the
        // screen is as it was before.
        ASSERT_EQ(keys.snapshots.size(), 1u);
        const std::string shown = keys.snapshots[0].text(12);
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        // The search starts one character past the found message, so it meets only a second one.
        // With both files missing, just xyplan.dat is reported.
        EXPECT_EQ(shown.find("can't find", shown.find(c.message) + 1), std::string::npos) << "one message only";
        // An extended key is two codes; one left behind would be read as the answer to the next
        // wait for a key.
        EXPECT_EQ(keys.keys_left(), 0u);
        EXPECT_TRUE(same_screen(screen_state(), before));
        EXPECT_EQ(printer_.log().bytes, "");
        // The star map is read before the printer is asked for its status, so a missing file
        // leaves the printer alone.
        EXPECT_EQ(printer_.log().status_calls, 0);
    }
}

TEST_F(PrintListTest, PrinterBytesAreTheNamesRawBytes) {
    testing::write_star_map(start_.path());
    for (ship_entry& e : book_.entry) e.heading = 0;
    ship_entry& e = book_.entry[1];
    e.heading = 10;
    e.owner = 1;
    // A tab, a byte above 0x7F and a control code: none may be replaced or dropped on the way to
    // the printer.
    testing::set_name(e, "A\tB\x82\x01");
    e.hull = 3;
    PrintData(book_);
    EXPECT_EQ(printer_.log().bytes,
              "\n#2\tFederation \tA\tB\x82\x01     Gnat Scout\n\tMass:0  \tlocation: In deep space  \t0,0\n");
}

// A damaged database: the tables are never read outside their slots, and a name with no
// terminator stops at the end of its 20 bytes.
TEST(ShipListTest, DamagedFieldsGetPlaceholders) {
    Book book(no_files);
    testing::set_hull_name(book, 1, "First Hull");
    testing::set_hull_name(book, 105, "Last Hull");
    PlanetTable table;
    struct Case {
        std::int16_t owner, hull;
        const char* race;
        const char* hull_text;
    };
    // Races run from 1 to 11 and hulls from 1 to 105. The cases take both ends and the values just
    // outside, which print as their number. The race text is padded to 11 characters, a width that
    // "race -32768" fills exactly.
    for (const Case c : {Case{0, 0, "race 0     ", "hull 0"},
                         {12, 106, "race 12    ", "hull 106"},
                         {-32768, -1, "race -32768", "hull -1"},
                         {1, 1, "Federation ", "First Hull"},
                         {11, 105, "Colonies   ", "Last Hull"}}) {
        SCOPED_TRACE(c.race);
        ship_entry& e = book.entry[0];
        e.owner = c.owner;
        e.hull = c.hull;
        e.heading = 1;
        // Fills the last byte of the name too, so no terminator is left to stop at.
        std::memset(e.name, 'N', sizeof e.name);
        const ListBlock block = list_block(book, table, 0);
        // The size is asserted first because the checks below index into the block.
        ASSERT_EQ(block.size(), 17u);
        EXPECT_EQ(block[3].text, c.race);
        EXPECT_EQ(block[5].text, std::string(20, 'N'));
        EXPECT_EQ(block[7].text, c.hull_text);
    }
}

}  // namespace
}  // namespace vexlor
