// Merging a turn's target, ship and position files into the book.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/records.h"
#include "book/turn_import.h"
#include "support/case_name.h"
#include "support/memory_file.h"

namespace vexlor {
namespace {

using vexlor::testing::PrintTo;

using Bytes = std::vector<std::uint8_t>;
using testing::MemoryFile;

// Writes at most 20 bytes and no terminator, so a 20-character name fills its field completely. A
// shorter name leaves the rest of the field as the caller filled it, and the caller has to zero it
// first.
void put_name(Bytes& b, std::size_t at, const std::string& name) {
    for (std::size_t i = 0; i < 20 && i < name.size(); ++i) b[at + i] = static_cast<std::uint8_t>(name[i]);
}

// Target record: id, owner, warp, x, y, hull, heading, then 20 name bytes.
Bytes target(std::int16_t id, std::int16_t owner, std::int16_t warp, std::int16_t x, std::int16_t y, std::int16_t hull,
             std::int16_t heading, const std::string& name) {
    // 34 bytes are seven 16-bit words, 14 bytes, and the 20 of the name. The zero fill pads a
    // short name.
    Bytes b(34, 0);
    const std::int16_t words[] = {id, owner, warp, x, y, hull, heading};
    for (std::size_t i = 0; i < 7; ++i) put_i16(&b[i * 2], words[i]);
    put_name(b, 14, name);
    return b;
}

// Ship record: id at 0, owner at 2, hull at the odd offset 19, name at 45; every other
// byte is junk that the reader must not take.
Bytes ship(std::int16_t id, std::int16_t owner, std::int16_t hull, const std::string& name) {
    Bytes b(107, 0xA5);
    put_i16(&b[0], id);
    put_i16(&b[2], owner);
    put_i16(&b[19], hull);
    // The name field must lose its junk before the name goes in: "Mine" sets 4 of the 20 bytes,
    // and without this 16 bytes of 0xA5 would follow it as part of the name.
    std::fill(b.begin() + 45, b.begin() + 65, 0);
    put_name(b, 45, name);
    return b;
}

// x at 0, y at 2, mass at 6. The record holds no ship id; its place in the file gives the ship.
Bytes position(std::int16_t x, std::int16_t y, std::int16_t mass) {
    Bytes b(8, 0x5A);  // the unused word is junk
    put_i16(&b[0], x);
    put_i16(&b[2], y);
    put_i16(&b[6], mass);
    return b;
}

// A file of a 2-byte header (junk: it is not used) and the records.
Bytes with_header(const std::vector<Bytes>& records) {
    // with_header({}) is therefore a 2-byte file without records, a different input from an empty
    // Bytes, which lacks even the header.
    Bytes file = {0x77, 0x01};
    for (const Bytes& r : records) file.insert(file.end(), r.begin(), r.end());
    return file;
}

// A position file of 500 records, all mass 0 except those given (ship id, record).
Bytes positions(const std::vector<std::pair<int, Bytes>>& set, int count = 500) {
    // Mass 0 makes the merge pass a record over, so only the records given in the set have an
    // effect. The count must reach the highest id in the set, because the index below is not
    // checked.
    std::vector<Bytes> records(static_cast<std::size_t>(count), position(0, 0, 0));
    for (const auto& [id, r] : set) records[static_cast<std::size_t>(id - 1)] = r;
    Bytes file;
    for (const Bytes& r : records) file.insert(file.end(), r.begin(), r.end());
    return file;
}

// Runs one turn's merge in its required order. The flags go first, or a ship missing from this
// turn would still count as seen. Each later file overrides what it shares with an earlier one:
// own ships replace the owner, hull, heading and name of a target, and positions replace x, y and
// mass.
void merge(EntryTable& entries, const Bytes& target_file, const Bytes& ship_file, const Bytes& position_file) {
    clear_turn_flags(entries);
    MemoryFile t(target_file), s(ship_file), p(position_file);
    merge_targets(entries, t.get());
    merge_own_ships(entries, s.get());
    merge_positions(entries, p.get());
}

// Ship 47 as an earlier turn left it: everything set, flags set, a note.
ship_entry known_ship() {
    // Each value differs from what the cases' records give for the same field, so a test can tell
    // a field that survived from one that was written. The flags start at 1 to show that they are
    // cleared.
    ship_entry e;
    e.id = 47;
    e.x = 1500, e.y = 1600, e.warp = 7, e.heading = 90, e.mass = 300, e.owner = 3, e.hull = 12;
    e.seen = 1, e.current = 1;
    std::strcpy(e.name, "Old Name");
    std::strcpy(e.notes, "watch this one");
    return e;
}

// The fields a merge may change, in the order the cases list them. The id and the notes are left
// out because they must come through the same in each case.
struct Expect {
    std::int16_t x, y, warp, heading, mass, owner, hull, seen, current;
    std::string name;
};

// The three files of one turn and what they make of ship 47. Ids count from 1 and slots from 0, so
// the ship lies in slot 46.
struct MergeCase {
    const char* name;
    Bytes target_file, ship_file, position_file;
    Expect slot46;
};

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, Slot46EndsAsExpected) {
    const MergeCase& c = GetParam();
    EntryTable entries{};
    entries[46] = known_ship();
    merge(entries, c.target_file, c.ship_file, c.position_file);
    const ship_entry& e = entries[46];
    const Expect& x = c.slot46;
    EXPECT_EQ(e.x, x.x);
    EXPECT_EQ(e.y, x.y);
    EXPECT_EQ(e.warp, x.warp);
    EXPECT_EQ(e.heading, x.heading);
    EXPECT_EQ(e.mass, x.mass);
    EXPECT_EQ(e.owner, x.owner);
    EXPECT_EQ(e.hull, x.hull);
    EXPECT_EQ(e.seen, x.seen);
    EXPECT_EQ(e.current, x.current);
    EXPECT_EQ(text_of(e.name), x.name);
    EXPECT_EQ(text_of(e.notes), "watch this one") << "notes are never touched";
    // The id holds in the cases where no file names the ship too, since only the flags are cleared
    // for it.
    EXPECT_EQ(e.id, 47);
}

// The case with the ship in both files shows which file gives what: x -20, y 2100 and warp 9 stay
// from the target, the ship file sets heading -1, owner 5, hull 77 and the name, and mass 300 is
// still the earlier turn's because no position record has a mass. A position record alone sets
// current but not seen, and keeps the old warp, heading, owner and hull.
INSTANTIATE_TEST_SUITE_P(
    WhatSurvives, MergeTest,
    ::testing::Values(
        MergeCase{"in the target file", with_header({target(47, 6, 9, -20, 2100, 40, 180, "Fresh")}), with_header({}),
                  positions({}), {-20, 2100, 9, 180, 300, 6, 40, 1, 1, "Fresh"}},
        MergeCase{"target with a position record: position wins",
                  with_header({target(47, 6, 9, -20, 2100, 40, 180, "Fresh")}), with_header({}),
                  positions({{47, position(1234, 2345, 150)}}), {1234, 2345, 9, 180, 150, 6, 40, 1, 1, "Fresh"}},
        MergeCase{"target with a mass-0 position record: target position stands",
                  with_header({target(47, 6, 9, -20, 2100, 40, 180, "Fresh")}), with_header({}),
                  positions({{47, position(1234, 2345, 0)}}), {-20, 2100, 9, 180, 300, 6, 40, 1, 1, "Fresh"}},
        MergeCase{"in the ship file", with_header({}), with_header({ship(47, 5, 77, "Mine")}), positions({}),
                  {1500, 1600, 7, -1, 300, 5, 77, 1, 1, "Mine"}},
        MergeCase{"in both: the ship file wins", with_header({target(47, 6, 9, -20, 2100, 40, 180, "Seen")}),
                  with_header({ship(47, 5, 77, "Mine")}), positions({}), {-20, 2100, 9, -1, 300, 5, 77, 1, 1, "Mine"}},
        MergeCase{"only a position record", with_header({}), with_header({}),
                  positions({{47, position(-5, 12, 90)}}), {-5, 12, 7, 90, 90, 3, 12, 0, 1, "Old Name"}},
        MergeCase{"in none of the files", with_header({}), with_header({}), positions({}),
                  {1500, 1600, 7, 90, 300, 3, 12, 0, 0, "Old Name"}},
        MergeCase{"a 20-character name keeps 19", with_header({target(47, 6, 9, 1, 2, 40, 180, "ABCDEFGHIJKLMNOPQRST")}),
                  with_header({}), positions({}), {1, 2, 9, 180, 300, 6, 40, 1, 1, "ABCDEFGHIJKLMNOPQRS"}},
        MergeCase{"a 20-character own-ship name keeps 19", with_header({}),
                  with_header({ship(47, 5, 77, "abcdefghijklmnopqrst")}), positions({}),
                  {1500, 1600, 7, -1, 300, 5, 77, 1, 1, "abcdefghijklmnopqrs"}},
        MergeCase{"empty files, no header at all", {}, {}, {}, {1500, 1600, 7, 90, 300, 3, 12, 0, 0, "Old Name"}},
        MergeCase{"a partial last record is ignored",
                  [] {
                      Bytes f = with_header({});
                      Bytes r = target(47, 6, 9, 1, 2, 40, 180, "Cut");
                      // 33 of the 34 bytes: only the last byte of the name is missing, and still
                      // nothing of the record may be taken.
                      f.insert(f.end(), r.begin(), r.end() - 1);
                      return f;
                  }(),
                  [] {
                      Bytes f = with_header({});
                      Bytes r = ship(47, 5, 77, "Cut");
                      // 60 of 107 bytes hold the id, owner, hull and part of the name, enough to
                      // change the slot if the reader did not insist on a whole record.
                      f.insert(f.end(), r.begin(), r.begin() + 60);
                      return f;
                  }(),
                  positions({}), {1500, 1600, 7, 90, 300, 3, 12, 0, 0, "Old Name"}}),
    testing::case_name);

// These plain tests can share the name MergeTest because GoogleTest puts the parameterized ones in
// the suite WhatSurvives/MergeTest.
TEST(MergeTest, IdsWithoutASlotAreSkipped) {
    EntryTable entries{};
    // 0 and 501 lie just outside the ids 1 to 500, and the others are negative or at the limits of
    // 16 bits. Each record has a nonzero owner, so a write to a slot would show.
    merge(entries,
          with_header({target(0, 1, 1, 1, 1, 1, 1, "zero"), target(501, 1, 1, 1, 1, 1, 1, "past"),
                       target(-1, 1, 1, 1, 1, 1, 1, "negative"), target(-32768, 1, 1, 1, 1, 1, 1, "min")}),
          with_header({ship(0, 2, 2, "zero"), ship(501, 2, 2, "past"), ship(32767, 2, 2, "max")}), positions({}, 0));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(entries[k].owner, 0) << k;
        EXPECT_EQ(entries[k].id, 0) << k;
    }
}

// Ids 1 and 500 must land in slots 0 and 499. The position file has no header, so ship 500's
// record is the last 8 of its 4000 bytes.
TEST(MergeTest, FirstAndLastSlots) {
    EntryTable entries{};
    merge(entries, with_header({target(1, 2, 3, 4, 5, 6, 7, "first")}), with_header({ship(500, 5, 9, "last")}),
          positions({{500, position(10, 20, 30)}}));
    EXPECT_EQ(text_of(entries[0].name), "first");
    EXPECT_EQ(entries[0].id, 1);
    EXPECT_EQ(text_of(entries[499].name), "last");
    EXPECT_EQ(entries[499].mass, 30);
}

TEST(MergeTest, PositionFileCoversOnlyItsRecordsAndAtMost500) {
    EntryTable entries{};
    Bytes short_file = positions({{1, position(1, 1, 1)}, {2, position(2, 2, 2)}}, 2);
    // 5 of 8 bytes cover x and y but end before the mass, so slot 2 must stay unflagged.
    short_file.resize(short_file.size() + 5, 0x11);  // a partial third record
    merge(entries, {}, {}, short_file);
    EXPECT_EQ(entries[1].mass, 2);
    EXPECT_EQ(entries[2].current, 0);

    EntryTable more{};
    Bytes long_file = positions({}, 500);
    const Bytes extra = position(9, 9, 9);
    // The 500 regular records have mass 0 and flag nothing. A current of 1 in the table could only
    // come from these three, which have mass 9 and stand where ships 501 to 503 would be.
    for (int i = 0; i < 3; ++i) long_file.insert(long_file.end(), extra.begin(), extra.end());
    merge(more, {}, {}, long_file);
    for (const ship_entry& e : more) EXPECT_EQ(e.current, 0);
}

// Clearing goes by slot and not by id: all 500 entries carry id 47 here, and each must lose its
// flags.
TEST(MergeTest, OnlyTheFlagsAreClearedFirst) {
    EntryTable entries{};
    for (ship_entry& e : entries) e = known_ship();
    clear_turn_flags(entries);
    for (const ship_entry& e : entries) {
        EXPECT_EQ(e.seen, 0);
        EXPECT_EQ(e.current, 0);
        EXPECT_EQ(e.mass, 300);
        EXPECT_EQ(text_of(e.notes), "watch this one");
    }
}

}  // namespace
}  // namespace vexlor
