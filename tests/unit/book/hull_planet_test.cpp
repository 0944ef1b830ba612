// The hull catalogue and the star map: names byte for byte, figures from their offsets,
// and the planet at a position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book/hull_table.h"
#include "book/planets.h"
#include "book/records.h"
#include "support/memory_file.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::MemoryFile;

// One 60-byte catalogue record; bytes the program does not use are junk.
Bytes hull_record_bytes(const std::string& name, std::int16_t base) {
    // Filling with 0xEE first leaves bytes 30 to 39 and the gaps between the figures non-zero, so
    // a read from a wrong offset gives a wrong number instead of a harmless 0.
    Bytes r(60, 0xEE);
    // Zero-padded to 30 bytes and cut there; a name of exactly 30 characters fills the field and
    // leaves no terminator.
    for (std::size_t i = 0; i < 30; ++i) r[i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0;
    // Each figure is the base plus its own offset, so two swapped fields cannot pass. With base 0
    // the word at 46 holds 46. The sum is cut back to 16 bits, which the callers rely on for large
    // bases.
    for (std::size_t at : {40u, 46u, 50u, 52u, 54u, 56u}) put_i16(&r[at], static_cast<std::int16_t>(base + at));
    return r;
}

struct HullTable {
    char names[hull_slots][40];
    std::array<hull_record, hull_slots> specs;
};

HullTable read_hulls(const Bytes& file) {
    HullTable t{};
    // Only the names are pre-filled. The reader has to write the terminators and the empty names
    // itself, or the X bytes show up in the comparisons.
    std::memset(t.names, 'X', sizeof t.names);  // whatever was there before
    MemoryFile f(file);
    read_hull_table(f.get(), t.names, t.specs);
    return t;
}

// Records are named from "Hull 1" while their base is -1000 times the index from 0, so a record
// read into the wrong slot differs in both name and figures. From index 33 on the base no longer
// fits 16 bits and wraps: -33000 becomes 32536.
Bytes catalogue(int records) {
    Bytes file;
    for (int i = 0; i < records; ++i) {
        Bytes r = hull_record_bytes("Hull " + std::to_string(i + 1), static_cast<std::int16_t>(-1000 * i));
        file.insert(file.end(), r.begin(), r.end());
    }
    return file;
}

TEST(HullTableTest, FiguresComeFromTheirOffsetsFirstToLastSlot) {
    const HullTable t = read_hulls(catalogue(105));
    EXPECT_EQ(text_of(t.names[0]), "Hull 1");
    EXPECT_EQ(text_of(t.names[104]), "Hull 105");
    // Record 105 has index 104 and base -104000, which wraps to 27072, so its fuel capacity is
    // 27112. The expected values go through the same cast instead of being written out.
    const hull_record& last = t.specs[104];
    EXPECT_EQ(last.fuel_capacity, static_cast<std::int16_t>(-104000 + 40));
    EXPECT_EQ(last.hull_mass, static_cast<std::int16_t>(-104000 + 46));
    EXPECT_EQ(last.cargo_bays, static_cast<std::int16_t>(-104000 + 50));
    EXPECT_EQ(last.fighter_bays, static_cast<std::int16_t>(-104000 + 52));
    EXPECT_EQ(last.torpedo_bays, static_cast<std::int16_t>(-104000 + 54));
    EXPECT_EQ(last.beam_weapons, static_cast<std::int16_t>(-104000 + 56));
    EXPECT_EQ(t.specs[0].fuel_capacity, 40);
}

TEST(HullTableTest, NamesKeepPaddingAndAreCutAt30) {
    // The three trailing spaces belong to the name and must survive; only the zero bytes after
    // them end it.
    Bytes file = hull_record_bytes("Padded Scout   ", 0);
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    Bytes full = hull_record_bytes(thirty, 0);  // no terminator in the file
    file.insert(file.end(), full.begin(), full.end());
    const HullTable t = read_hulls(file);
    EXPECT_EQ(text_of(t.names[0]), "Padded Scout   ");
    EXPECT_EQ(text_of(t.names[1]), thirty);
    // The byte after the 30 characters held 'X' before the read, so a zero here proves that the
    // reader adds the terminator.
    EXPECT_EQ(t.names[1][30], '\0');
}

TEST(HullTableTest, AShortFileLeavesTheRestEmpty) {
    Bytes file = catalogue(3);
    // The 45 extra bytes cover the whole name field and the figure at offset 40. A reader that
    // accepted a partial record would therefore show a name of A's in slot 3, where the loop below
    // starts.
    file.resize(file.size() + 45, 0x41);  // a partial fourth record
    const HullTable t = read_hulls(file);
    EXPECT_EQ(text_of(t.names[2]), "Hull 3");
    for (std::size_t i = 3; i < hull_slots; ++i) {
        EXPECT_EQ(text_of(t.names[i]), "") << i;
        EXPECT_EQ(t.specs[i].hull_mass, 0) << i;
        EXPECT_EQ(t.specs[i].beam_weapons, 0) << i;
    }
}

// Star map files from (x, y, name) triples; the third word of each position is junk.
struct Planet {
    std::int16_t x, y;
    std::string name;
};

// The two files are matched by record index alone: six bytes per position in the first, twenty per
// name in the second. Both are built in one loop to keep them in step.
std::pair<Bytes, Bytes> star_map(const std::vector<Planet>& planets) {
    Bytes xy, names;
    for (const Planet& p : planets) {
        Bytes r(6, 0);
        put_i16(&r[0], p.x);
        put_i16(&r[2], p.y);
        // The XOR always differs from x, so taking the third word for a coordinate would misplace
        // the planet.
        put_i16(&r[4], static_cast<std::int16_t>(p.x ^ 0x5555));
        xy.insert(xy.end(), r.begin(), r.end());
        Bytes n(20, 0);
        // A name of 20 characters fills its record without a terminator; shorter ones keep the
        // zeros, and longer ones are cut.
        std::memcpy(n.data(), p.name.data(), std::min<std::size_t>(20, p.name.size()));
        names.insert(names.end(), n.begin(), n.end());
    }
    return {xy, names};
}

PlanetTable table_of(const std::pair<Bytes, Bytes>& files) {
    PlanetTable table;
    MemoryFile xy(files.first), names(files.second);
    read_planets(table, xy.get(), names.get());
    return table;
}

std::string location(const PlanetTable& table, std::int16_t x, std::int16_t y) {
    char out[20];
    // The return statement reads up to the first zero byte, so checklocation must terminate its
    // text within these 20 bytes; the Z filling would not do it by chance.
    std::memset(out, 'Z', sizeof out);
    checklocation(out, table, x, y);
    return out;
}

TEST(PlanetTableTest, NamesThePlanetAtAPosition) {
    const PlanetTable table = table_of(star_map({{100, 200, "Aldera"},
                                                 {-5, 10, "Negativa"},
                                                 {300, 300, "First Twin"},
                                                 {300, 300, "Second Twin"},
                                                 {7, 7, "ABCDEFGHIJKLMNOPQRST"},
                                                 {8, 8, "Spaced     "}}));
    // The cases miss by one unit or by a single sign, so both coordinates must match exactly.
    // Where two planets share a position, the later record wins. The 20-letter name comes back
    // with 19 letters, because the buffer needs its last byte for the terminator.
    struct Case { std::int16_t x, y; const char* expected; };
    for (const Case& c : {Case{100, 200, "Aldera"}, Case{100, 201, "In deep space"}, Case{-5, 10, "Negativa"},
                          Case{5, 10, "In deep space"}, Case{-5, -10, "In deep space"},
                          Case{300, 300, "Second Twin"}, Case{7, 7, "ABCDEFGHIJKLMNOPQRS"},
                          Case{8, 8, "Spaced     "}, Case{0, 0, "In deep space"}})
        EXPECT_EQ(location(table, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(PlanetTableTest, OnlyRecordsBothFilesHoldWholeArePlanets) {
    auto files = star_map({{1, 1, "One"}, {2, 2, "Two"}, {0, 0, ""}});
    // 47 bytes hold two whole names and 7 bytes of a third, while the position file still holds
    // three whole records. The shorter file decides, so the count is 2.
    files.second.resize(40 + 7);  // the names end inside the third record
    const PlanetTable table = table_of(files);
    EXPECT_EQ(table.count, 2);
    EXPECT_EQ(location(table, 2, 2), "Two");
    EXPECT_EQ(location(table, 0, 0), "In deep space") << "a record past the end is no planet at (0, 0)";
}

TEST(PlanetTableTest, TakesOnlyTheFirst500Records) {
    std::vector<Planet> planets;
    for (int k = 0; k < 503; ++k) planets.push_back({static_cast<std::int16_t>(k), 0, "P" + std::to_string(k + 1)});
    // Index 501 is moved onto the position of index 10, which is named "P11". As the later of two
    // planets at one position wins, "Too far" would be the answer below if records past the first
    // 500 were taken.
    planets[501] = {10, 0, "Too far"};
    const PlanetTable table = table_of(star_map(planets));
    EXPECT_EQ(table.count, 500);
    EXPECT_EQ(text_of(table.planet[499].name), "P500");
    EXPECT_EQ(location(table, 10, 0), "P11");
}

TEST(PlanetTableTest, LoadsFromADirectoryAndTellsWhichFileIsMissing) {
    testing::TempDir dir;
    const auto files = star_map({{4, 4, "Home"}});
    PlanetTable table;
    // The same table is passed to all three loads, so each step also checks what a repeated load
    // leaves in it. With both files missing, message() joins the two texts without a separator,
    // while first_problem() gives just the first.
    PlanetFiles found = loadplanets(table, dir.path());
    EXPECT_FALSE(found.xyplan_found);
    EXPECT_FALSE(found.names_found);
    EXPECT_EQ(found.message(), "can't find xyplan.datcan't find planet.nm");
    EXPECT_EQ(found.first_problem(), "can't find xyplan.dat");
    EXPECT_EQ(table.count, 0);

    testing::write_bytes(dir.file("xyplan.dat"), files.first);
    found = loadplanets(table, dir.path());
    EXPECT_EQ(found.message(), "can't find planet.nm");
    EXPECT_EQ(found.first_problem(), "can't find planet.nm");
    EXPECT_EQ(location(table, 4, 4), "In deep space") << "no planets without both files";

    testing::write_bytes(dir.file("planet.nm"), files.second);
    found = loadplanets(table, dir.path());
    EXPECT_TRUE(found.both());
    EXPECT_EQ(found.message(), "");
    EXPECT_EQ(location(table, 4, 4), "Home");
}

}  // namespace
}  // namespace vexlor
