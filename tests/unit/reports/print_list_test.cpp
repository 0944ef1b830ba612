// The printed ship list: the exact bytes of the job, the printer status check, the
// notice that says what became of the job, and a missing star-map file that is
// reported on the screen without ending the program.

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
    gotoxy(17, 9);
    textattr(0x13);
}

bool same_screen(const ScreenState& a, const ScreenState& b) {
    return a.cells == b.cells && a.cursor_col == b.cursor_col && a.cursor_row == b.cursor_row &&
           a.attribute == b.attribute && a.cursor_type == b.cursor_type;
}

// The text of the notice box on row 12 of the one screen shown while the call waited
// for its key: what stands between the box's two sides.
std::string notice_of(const testing::SnapshotTerminal& keys) {
    if (keys.snapshots.size() != 1) return "(" + std::to_string(keys.snapshots.size()) + " screens)";
    const std::string row = keys.snapshots[0].text(12);
    const std::size_t left = row.find('\xB3');
    const std::size_t right = row.rfind('\xB3');
    if (left == std::string::npos || right <= left + 2) return "(no notice)";
    return row.substr(left + 2, right - left - 3);
}

class PrintListTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::fill_sample_book(book_);
        testing::write_star_map(start_.path());
    }

    // PrintData on a painted screen, with one key to close its notice. The screen is as
    // it was afterwards, and the key has been taken.
    std::string print() {
        auto& keys = testing::use_snapshot_terminal();
        paint_screen();
        keys.extended(scan::down);  // both codes of the key are taken
        const ScreenState before = screen_state();
        PrintData(book_);
        EXPECT_EQ(keys.keys_left(), 0u);
        EXPECT_TRUE(same_screen(screen_state(), before));
        return notice_of(keys);
    }

    TempDir start_;
    DirsFor dirs_{start_.path(), start_.path()};
    CapturedPrinter printer_;
    Book book_{no_files};
};

TEST_F(PrintListTest, SendsEveryShipWithAHeadingAsOneJob) {
    EXPECT_EQ(print(), "Printed 3 ships (capture)");
    EXPECT_EQ(printer_.log().bytes, sample_list);
    EXPECT_EQ(printer_.log().finished_jobs, 1);
}

TEST_F(PrintListTest, TheNoticeSaysWhatBecameOfTheJob) {
    using Kind = PrintOutcome::Kind;
    struct Case {
        PrintOutcome outcome;
        int ships;
        const char* notice;
        std::uint8_t colour;
    };
    const Case cases[] = {
        {{Kind::printed, "desk"}, 3, "Printed 3 ships (desk)", panel_colour},
        {{Kind::printed, "PDF"}, 1, "Printed 1 ship (PDF)", panel_colour},
        {{Kind::failed, "lp: Error - no default destination available."}, 3,
         "Printing failed: lp: Error - no default destination available.", warning_colour},
        {{Kind::handed_over, ""}, 3, "Printing 3 ships: handed over to lp, still running", panel_colour},
        // lp speaks the system's UTF-8; the notice shows it in the screen's characters.
        {{Kind::printed, "B\xC3\xBCro"}, 3, "Printed 3 ships (B\x81ro)", panel_colour},
        {{Kind::failed, "lp: Fehler \xE2\x80\x93 kein Standardziel"}, 3, "Printing failed: lp: Fehler ? kein Standardziel",
         warning_colour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        testing::fill_sample_book(book_);
        if (c.ships == 1) book_.entry[0].heading = book_.entry[6].heading = 0;
        printer_.log() = {};
        printer_.log().outcome = c.outcome;
        auto& keys = testing::use_snapshot_terminal();
        keys.plain('x');
        PrintData(book_);
        EXPECT_EQ(notice_of(keys), c.notice);
        ASSERT_EQ(keys.snapshots.size(), 1u);
        const std::size_t col = keys.snapshots[0].text(12).find(c.notice) + 1;
        EXPECT_EQ(keys.snapshots[0].attr(static_cast<int>(col), 12), c.colour);
        EXPECT_EQ(printer_.log().finished_jobs, 1);
    }
}

TEST_F(PrintListTest, ABookWithoutHeadingsSendsNoByteAndSaysSo) {
    for (ship_entry& e : book_.entry) e.heading = 0;
    EXPECT_EQ(print(), "Nothing to print: no ship in the list");
    EXPECT_EQ(printer_.log().bytes, "");
    EXPECT_EQ(printer_.log().finished_jobs, 0);
}

TEST_F(PrintListTest, OnlyTimeOutOrIoErrorStopsThePrinting) {
    struct Case {
        int status;
        bool prints;
    };
    for (const Case c : {Case{0x01, false}, {0x08, false}, {0x09, false}, {0xFF, false}, {0x00, true},
                         {0x90, true}, {0xF6, true}}) {
        SCOPED_TRACE(c.status);
        printer_.log() = {};
        printer_.log().status_byte = c.status;
        EXPECT_EQ(print(), c.prints ? "Printed 3 ships (capture)" : "No printer: printer off line");
        EXPECT_EQ(printer_.log().bytes, c.prints ? sample_list : "");
        EXPECT_EQ(printer_.log().status_calls, 1);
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
        TempDir start;
        DirsFor dirs(start.path(), start.path());
        testing::write_star_map(start.path(), c.files);
        EXPECT_EQ(print(), c.message);
        EXPECT_EQ(printer_.log().bytes, "");
        EXPECT_EQ(printer_.log().status_calls, 0);
    }
}

// Every byte of a name reaches the printer as the glyph the screen shows, in UTF-8: a
// tab, a form feed or an escape in a name cannot act on the printer.
TEST_F(PrintListTest, TheJobIsUtf8WithNoControlCodeButTheListsOwn) {
    for (ship_entry& e : book_.entry) e.heading = 0;
    ship_entry& e = book_.entry[1];
    e.heading = 10;
    e.owner = 1;
    testing::set_name(e, "A\tB\x82\x01\x0c\x1b[2J\x7f\xff");
    e.hull = 3;
    print();
    EXPECT_EQ(printer_.log().bytes,
              "\n#2\tFederation \tA\u25CBB\u00E9\u263A\u2640\u2190[2J\u2302\u00A0     Gnat Scout\n"
              "\tMass:0  \tlocation: In deep space  \t0,0\n");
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
        std::memset(e.name, 'N', sizeof e.name);
        const ListBlock block = list_block(book, table, 0);
        ASSERT_EQ(block.size(), 17u);
        EXPECT_EQ(block[3].text, c.race);
        EXPECT_EQ(block[5].text, std::string(20, 'N'));
        EXPECT_EQ(block[7].text, c.hull_text);
    }
}

}  // namespace
}  // namespace vexlor
