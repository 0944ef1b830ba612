// The star map picture: read back with an XML parser (what each element means) and
// rendered once by a real SVG renderer (that it draws where it should).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/planets.h"
#include "reports/star_map.h"
#include "support/put_ship.h"
#include "support/run_program.h"
#include "support/svg_doc.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using testing::attr;
using testing::ChartTransform;
using testing::has_class;
using testing::Point;
using testing::SvgDoc;
using testing::tag;
using testing::text;

// A hostile ship name: markup, an ampersand, both quotes, an escape byte and no
// terminator in its 20 bytes.
const char hostile_name[20] = {'<', 's', 'c', 'r', 'i', 'p', 't', '>', '&', '"', '\'',
                               '\x1b', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A'};
// The same name as a reader of the picture must see it. XML text cannot hold the escape byte, so
// the picture shows its code page 437 glyph, the left arrow; the other 19 bytes are printable
// ASCII and come back unchanged once the parser has undone the escapes.
const std::string hostile_name_utf8 = "<script>&\"'\u2190AAAAAAAA";

// k counts from 0 in table order. The table's count is left alone, so the caller sets it after
// filling the slots.
void set_planet(PlanetTable& t, int k, std::int16_t x, std::int16_t y, const char* name) {
    planetxy& p = t.planet[static_cast<std::size_t>(k)];
    p.x = x, p.y = y;
    // The copy stops one byte short of the field, so a longer name is cut and the last byte keeps
    // what the table held before.
    std::strncpy(p.name, name, sizeof p.name - 1);
}

// Four planets (a fifth past the short file's end), two own ships of race 5, fresh and
// stale sighted ships (one at an own ship's position), a ship with heading 0, and a
// damaged hostile entry.
struct SmallUniverse {
    std::unique_ptr<Book> book = std::make_unique<Book>(no_files);
    PlanetTable planets;

    // The tests below repeat positions, names and counts from here as literals. Adding or moving a
    // ship or planet can change the expected marks, the jump circles, the tooltips, the extent of
    // the chart and the pixels that are probed.
    SmallUniverse() {
        set_planet(planets, 0, 1200, 1300, "Alderan");
        set_planet(planets, 1, 1500, 1800, "<Q&A> \x01");
        set_planet(planets, 2, 1900, 1250, "Cor");
        set_planet(planets, 3, 1350, 2100, "Dust");
        // Filled in but left outside the count set next, so a reader that walks the whole array
        // instead of stopping at count would draw it.
        set_planet(planets, 4, 2600, 2600, "Ghost");
        planets.count = 4;

        Book& b = *book;
        b.race = 5;
        // Hull numbers start at 1 and this array at 0: hull 1 is "Scout" and hull 2 is "Cruiser".
        // Hull 200, given to ship 21, gets no name here.
        std::strcpy(b.hull_name[0], "Scout");
        std::strcpy(b.hull_name[1], "Cruiser");
        using testing::put_ship;
        // Ship 1 stands exactly on Alderan, which is what makes its tooltip name the planet
        // instead of deep space.
        put_ship(b, 1, {.owner = 5, .hull = 1, .name = "Own one", .x = 1200, .y = 1300, .heading = -1, .mass = 70,
                        .seen = true, .current = true});
        // Refreshed by the position file alone: fresh all the same.
        put_ship(b, 5, {.owner = 2, .hull = 2, .name = "Lizzy", .x = -40, .y = 1500, .heading = 90, .mass = 180,
                        .current = true});
        // Neither seen nor current is set, which makes this the one stale ship of the fixture.
        put_ship(b, 10, {.owner = 7, .hull = 1, .name = "Old news", .x = 1800, .y = 1500, .heading = 180, .mass = 95});
        put_ship(b, 12, {.owner = 3, .hull = 1, .name = "No heading", .x = 1700, .y = 1700, .heading = 0, .mass = 50,
                         .seen = true, .current = true});
        // The length is passed along because the array has no terminator; building the string from
        // the bare pointer would read past its 20 bytes. Owner 99 and hull 200 have no names, and
        // the ship stands on the planet whose own name needs escaping.
        put_ship(b, 21, {.owner = 99, .hull = 200, .name = std::string(hostile_name, sizeof hostile_name), .x = 1500,
                         .y = 1800, .heading = 45, .seen = true, .current = true});
        // The negative mass is deliberate input: the tooltip test expects it to be printed as -5,
        // neither clamped nor hidden.
        put_ship(b, 500, {.owner = 5, .hull = 2, .name = "Home", .x = 1900, .y = 1250, .heading = -1, .mass = -5,
                          .seen = true, .current = true});
        put_ship(b, 30, {.owner = 2, .hull = 1, .name = "Shadow", .x = 1900, .y = 1250, .heading = 270, .mass = 60,
                         .seen = true, .current = true});  // beside ship 500
    }

    // Builds the picture anew from the current book and planets, so a test may change either one
    // before calling it.
    std::string svg() const { return star_map_svg(*book, planets); }
};

// Spells the transform attribute exactly as the picture writes it. The caller negates y, since
// SVG's y axis points down while the map's points up.
std::string translate(int x, int y) { return "translate(" + std::to_string(x) + " " + std::to_string(y) + ")"; }

// Checks that the picture carries no active content and refers to nothing outside itself, first on
// the parsed elements and attributes and then on the raw text for what an XML parser does not
// interpret.
TEST(StarMapTest, IsStandaloneWellFormedSvg) {
    const SmallUniverse u;
    const std::string svg = u.svg();
    const SvgDoc doc(svg);
    ASSERT_TRUE(doc.well_formed());
    EXPECT_EQ(tag(doc.root()), "svg");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(doc.root()->ns->href)), "http://www.w3.org/2000/svg");
    // Matching on local-name() finds these elements in whatever namespace they stand; a plain
    // element name in XPath would match only those without one.
    EXPECT_TRUE(doc.all("//*[local-name()='script' or local-name()='foreignObject' or local-name()='image']").empty());
    // This covers href with or without a prefix such as xlink, and event attributes such as
    // onclick or onload by their first two letters.
    EXPECT_TRUE(doc.all("//@*[local-name()='href' or starts-with(local-name(), 'on')]").empty());
    // Style rules are plain text to the XML parser, so references made from CSS have to be looked
    // for in the raw string.
    EXPECT_EQ(svg.find("url("), std::string::npos);
    EXPECT_EQ(svg.find("@import"), std::string::npos);
    for (char c : svg) {
        // Where char is signed, the bytes of UTF-8 glyphs are negative and would count as less
        // than 0x20; the cast keeps them in the range 128 to 255.
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 || byte == '\n' || byte == '\t') << "raw control byte " << int(byte);
    }
}

TEST(StarMapTest, OneMarkPerShipWithRaceStateAndPosition) {
    const SmallUniverse u;
    const SvgDoc doc(u.svg());
    ASSERT_TRUE(doc.well_formed());
    struct Expected {
        int number;
        std::string kind;  // own or sighted
        bool stale;
        std::string race_class;
        int x, y;
    };
    const std::vector<Expected> cases = {
        {1, "own", false, "race5", 1200, 1300},    {5, "sighted", false, "race2", -40, 1500},
        {10, "sighted", true, "race7", 1800, 1500}, {21, "sighted", false, "race-none", 1500, 1800},
        {500, "own", false, "race5", 1900, 1250},   {30, "sighted", false, "race2", 1900, 1250},
        {12, "sighted", false, "race3", 1700, 1700},  // heading 0 and warp 0: drawn all the same
    };
    // Together with the lookup by id below, the total rules out a ship drawn twice or one that is
    // not in the list. Legend samples must therefore not carry the class "ship".
    EXPECT_EQ(doc.all("//s:g[" + has_class("ship") + "]").size(), cases.size());
    for (const Expected& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.number));
        const auto ships = doc.all("//s:g[@id='ship-" + std::to_string(c.number) + "']");
        ASSERT_EQ(ships.size(), 1u);
        const xmlNodePtr ship = ships[0];
        // Padding with blanks makes the searches match whole class words, wherever in the list
        // they stand.
        const std::string cls = " " + attr(ship, "class") + " ";
        EXPECT_NE(cls.find(" " + c.kind + " "), std::string::npos) << cls;
        EXPECT_EQ(cls.find(" stale ") != std::string::npos, c.stale) << cls;
        // The group is moved to the ship's place with y negated: ship 5 at (-40,1500) must read
        // translate(-40 -1500).
        EXPECT_EQ(attr(ship, "transform"), translate(c.x, -c.y));

        const auto marks = doc.all("//s:g[@id='ship-" + std::to_string(c.number) + "']/*[" + has_class("mark") + "]");
        ASSERT_EQ(marks.size(), 1u);
        // The whole attribute is compared, so the mark has exactly one race class. Owner 99 is no
        // known race and gets race-none.
        EXPECT_EQ(attr(marks[0], "class"), "mark " + c.race_class);
        // The shape tells own from sighted ships without relying on colour: a square for own ones,
        // a circle for the others.
        EXPECT_EQ(tag(marks[0]), c.kind == "own" ? "rect" : "circle");
        const auto labels = doc.all("//s:g[@id='ship-" + std::to_string(c.number) + "']/s:text");
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(text(labels[0]), std::to_string(c.number));
    }
}

// A contact is drawn as an unidentified mark; a ship last seen two turns ago at warp 9
// heading east gets a hollow mark at its estimate and a dotted line from where it was.
TEST(StarMapTest, ContactsAndEstimatedPositions) {
    Book book{no_files};
    book.race = 5;
    // The player's own ship, seen this turn: with a last sighting on the latest turn it must get
    // no estimate.
    testing::put_ship(book, 1, {.owner = 5, .x = 1000, .y = 1000, .heading = -1, .seen = true, .current = true});
    // No owner and no hull are given, just a position, a heading and a mass; this is what makes
    // the entry a contact.
    testing::put_ship(book, 9, {.x = 1200, .y = 1100, .heading = 0, .mass = 120, .current = true});  // a contact
    testing::put_ship(book, 40, {.owner = 3, .x = 1100, .y = 900, .warp = 9, .heading = 90});
    // Three recorded turns make turn 3 the present one, against which the ages are counted.
    for (std::int16_t turn = 1; turn <= 3; ++turn) book.turn_history.history.turns.push_back({turn, 0, 0, 0});
    book.turn_history.last_seen = {};
    // Slots are ship numbers less one. Ships 1 and 9 were last seen on turn 3, which is age 0;
    // ship 40 was last seen on turn 1, which is age 2.
    book.turn_history.last_seen[0] = 3, book.turn_history.last_seen[8] = 3, book.turn_history.last_seen[39] = 1;
    const SvgDoc doc(star_map_svg(book, PlanetTable{}));
    ASSERT_TRUE(doc.well_formed());
    const auto contacts = doc.all("//s:g[@id='ship-9']");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_NE((" " + attr(contacts[0], "class") + " ").find(" contact "), std::string::npos);
    // A contact's mark is a path, unlike the rect of an own ship and the circle of a sighted one.
    const auto mark = doc.all("//s:g[@id='ship-9']/s:path");
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_EQ(attr(mark[0], "class"), "mark race-none");
    EXPECT_NE(text(doc.all("//s:g[@id='ship-9']/s:title")[0]).find("contact"), std::string::npos);

    // The legend may hold a sample of the estimate mark, so anything inside it is left out of the
    // count.
    const auto estimates = doc.all("//s:g[" + has_class("estimate") + "][not(ancestor::s:g[" + has_class("legend") + "])]");
    ASSERT_EQ(estimates.size(), 1u) << "ship 40 only: the others are of age 0";
    EXPECT_EQ(attr(estimates[0], "id"), "estimate-40");
    const auto circle = doc.all("//s:g[@id='estimate-40']/s:circle");
    const auto line = doc.all("//s:g[@id='estimate-40']/s:line");
    ASSERT_EQ(circle.size(), 1u);
    ASSERT_EQ(line.size(), 1u);
    // Warp 9 covers 9 * 9 = 81 a turn, so two turns due east lead from x 1100 to 1100 + 2 * 81 =
    // 1262, while y stays at 900.
    EXPECT_EQ(attr(circle[0], "cx"), "1262");
    EXPECT_EQ(attr(circle[0], "cy"), "-900");
    // The line starts at the last known position. Coordinates in this group are map positions with
    // y negated, not offsets from a moved group as in the ship marks.
    EXPECT_EQ(attr(line[0], "x1") + "," + attr(line[0], "y1"), "1100,-900");
    EXPECT_EQ(text(doc.all("//s:g[@id='estimate-40']/s:title")[0]), "#40 estimated now ~1262,900 (age 2)");
}

// An ally's ship is ringed in the allies' colour, whatever its race, and the legend
// names it once there is an ally; a neutral's and an enemy's are drawn as ever.
TEST(StarMapTest, AlliesShipsStandApartWithALegendEntry) {
    Book book{no_files};
    book.race = 5;
    testing::put_ship(book, 1, {.owner = 5, .x = 1000, .y = 1000, .heading = -1, .seen = true, .current = true});
    testing::put_ship(book, 2, {.owner = 2, .x = 1100, .y = 1000, .heading = 90, .seen = true, .current = true});
    testing::put_ship(book, 3, {.owner = 3, .x = 1200, .y = 1000, .heading = 90, .seen = true, .current = true});
    // True when the ship has exactly one group and that group has the class "ally". A ship that is
    // missing gives false as well.
    const auto ringed = [](const SvgDoc& doc, int ship) {
        const auto g = doc.all("//s:g[@id='ship-" + std::to_string(ship) + "']");
        return g.size() == 1 && (" " + attr(g[0], "class") + " ").find(" ally ") != std::string::npos;
    };
    // Compares the full wording of the entry, so a change to the legend's text has to be repeated
    // here.
    const auto legend_names_allies = [](const SvgDoc& doc) {
        for (xmlNodePtr t : doc.all("//s:g[" + has_class("legend") + "]//s:text")) {
            if (text(t) == "an ally's ship") return true;
        }
        return false;
    };
    {
        // The same book is drawn before and after the relations are set, which shows that the ring
        // and the legend entry come from the relations alone.
        const SvgDoc doc(star_map_svg(book, PlanetTable{}));
        EXPECT_FALSE(ringed(doc, 2));
        EXPECT_FALSE(legend_names_allies(doc)) << "no ally, no legend entry";
    }
    // Relations are indexed by race number less one: slot 1 is race 2, the owner of ship 2, and
    // slot 2 is race 3, the owner of ship 3.
    book.relations.of_race[1] = Relation::ally;
    book.relations.of_race[2] = Relation::neutral;
    const std::string svg = star_map_svg(book, PlanetTable{});
    const SvgDoc doc(svg);
    ASSERT_TRUE(doc.well_formed());
    EXPECT_TRUE(ringed(doc, 2));
    EXPECT_FALSE(ringed(doc, 3));
    EXPECT_FALSE(ringed(doc, 1)) << "the player's own race is never an ally";
    EXPECT_TRUE(legend_names_allies(doc));
    // The class on the group gives no colour by itself. The colour comes from the style sheet,
    // which the parser sees as mere text, so the rule is looked for in the raw string.
    EXPECT_NE(svg.find(".chart .ally .mark{stroke:#66ff00"), std::string::npos);
}

TEST(StarMapTest, JumpRadiusAroundOwnShipsOnly) {
    const SmallUniverse u;
    const SvgDoc doc(u.svg());
    std::vector<std::string> centres;
    for (xmlNodePtr c : doc.all("//s:circle[" + has_class("jump") + "][not(ancestor::s:g[" + has_class("legend") + "])]")) {
        // The radius is one turn at warp 9, 9 * 9 = 81, in map units and not in pixels.
        EXPECT_EQ(attr(c, "r"), "81");
        centres.push_back(attr(c, "cx") + "," + attr(c, "cy"));
    }
    // Comparing the whole list also proves that ships of other races have no circle. The circles
    // come in order of ship number, ship 1 before ship 500.
    EXPECT_EQ(centres, (std::vector<std::string>{"1200,-1300", "1900,-1250"}));
}

TEST(StarMapTest, PlanetDotsAndNamesOfThePlanetsOnly) {
    const SmallUniverse u;
    const SvgDoc doc(u.svg());
    std::vector<std::string> dots, names;
    for (xmlNodePtr c : doc.all("//s:circle[" + has_class("planet") + "]")) dots.push_back(attr(c, "cx") + "," + attr(c, "cy"));
    for (xmlNodePtr t : doc.all("//s:text[" + has_class("planet-name") + "]")) names.push_back(text(t));
    // Dots and names are expected in table order, and y is negated as for the ships.
    EXPECT_EQ(dots, (std::vector<std::string>{"1200,-1300", "1500,-1800", "1900,-1250", "1350,-2100"}));
    // The parser has undone the escapes, so the markup characters read as typed; byte 1 of the
    // second name appears as its code page 437 glyph, the smiling face.
    EXPECT_EQ(names, (std::vector<std::string>{"Alderan", "<Q&A> \u263A", "Cor", "Dust"})) << "no Ghost past the end";
}

TEST(StarMapTest, TooltipsInThePrintedListsWords) {
    const SmallUniverse u;
    const SvgDoc doc(u.svg());
    // Race names are padded to 11 columns, the length of "Crystalline". An unknown race or hull is
    // given by its number, and a planet is named when the ship is exactly at its position. Ship
    // 21's mass was not set and prints as 0.
    const std::map<int, std::string> expected = {
        {1, "#1\tPrivateer  \tOwn one     Scout\n\tMass:70  \tlocation: Alderan  \t1200,1300"},
        {5, "#5\tLizard     \tLizzy     Cruiser\n\tMass:180  \tlocation: In deep space  \t-40,1500"},
        {10, "#10\tCrystalline\tOld news     Scout\n\tMass:95  \tlocation: In deep space  \t1800,1500"},
        {21, "#21\trace 99    \t" + hostile_name_utf8 + "     hull 200\n\tMass:0  \tlocation: <Q&A> \u263A  \t1500,1800"},
        {500, "#500\tPrivateer  \tHome     Cruiser\n\tMass:-5  \tlocation: Cor  \t1900,1250"},
    };
    for (const auto& [number, words] : expected) {
        const auto titles = doc.all("//s:g[@id='ship-" + std::to_string(number) + "']/s:title");
        ASSERT_EQ(titles.size(), 1u) << number;
        EXPECT_EQ(text(titles[0]), words) << number;
    }
}

TEST(StarMapTest, HostileNamesAreEscapedNotMarkup) {
    const SmallUniverse u;
    const std::string svg = u.svg();
    // The raw text is searched first, because after parsing an escaped name and a literal one
    // could no longer be told apart.
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    EXPECT_EQ(svg.find("<Q&A>"), std::string::npos);
    // Each of the five characters special to XML must appear as its entity, and the arrow must
    // follow as the glyph itself.
    EXPECT_NE(svg.find("&lt;script&gt;&amp;&quot;&apos;\u2190"), std::string::npos);
    const SvgDoc doc(svg);
    ASSERT_TRUE(doc.well_formed());
    EXPECT_EQ(doc.all("//s:g[@id='ship-21']/s:title/*").size(), 0u) << "the name made no element";
}

// Everything that occurs lands inside the chart: the left and top edges touch the
// margin, the longer side spans the chart, y grows upwards, and the scale bar's label
// matches its length.
TEST(StarMapTest, ViewFitsWhatOccursWithYUpwards) {
    const SmallUniverse u;
    const SvgDoc doc(u.svg());
    const ChartTransform t = chart_transform(doc);
    ASSERT_GT(t.s, 0);
    // The extremes: ship 5 (x -40), planet Dust (y 2100), the jump circles of ship 500
    // (x 1900 + 81, y 1250 - 81); the Ghost past the file's end does not count.
    const Point top_left = t.pixel(-40, 2100);
    // The chart spans x -40 to 1981, which is 2021 units, and y 1169 to 2100, which is 931. The
    // width is the longer side, so the scale is 1000 / 2021, about 0.495 pixels a unit, and the
    // height comes to about 461 pixels.
    const Point bottom_right = t.pixel(1900 + 81, 1250 - 81);
    EXPECT_NEAR(top_left.x, 24, 0.01);
    EXPECT_NEAR(top_left.y, 24, 0.01);
    EXPECT_NEAR(bottom_right.x - top_left.x, 1000, 0.01) << "the wider side spans the chart";
    EXPECT_LT(bottom_right.y - top_left.y, 1000);
    EXPECT_LT(t.pixel(-40, 1500).y, t.pixel(1200, 1300).y) << "higher y is drawn higher up";
    // The picture must reach at least a margin below the chart; the legend and the scale bar may
    // make it higher still.
    EXPECT_GE(std::stod(attr(doc.root(), "height")), bottom_right.y + 24);

    const auto bars = doc.all("//s:line[" + has_class("scale-bar") + "]");
    const auto labels = doc.all("//s:text[" + has_class("scale-length") + "]");
    ASSERT_FALSE(bars.empty());
    ASSERT_EQ(labels.size(), 1u);
    // The bar is drawn in pixels and labelled in map units, so the label times the scale must give
    // the end of the bar.
    EXPECT_NEAR(std::stod(attr(bars[0], "x2")), std::stod(text(labels[0])) * t.s, 0.01);
}

// One far ship, or one absurd recorded position, leaves the scale as it was: the fitting
// leaves it out and a mark at the chart's edge, on the side it lies, tells of it.
TEST(StarMapTest, AFarOutlierIsMarkedAtTheEdgeInsteadOfSqueezingTheChart) {
    // The fixture without the far ship sets the scale that both cases must reproduce.
    const SmallUniverse plain;
    const double scale = chart_transform(SvgDoc(plain.svg())).s;
    struct Far {
        const char* what;
        bool in_track;
    };
    for (const Far far : {Far{"far ship", false}, Far{"absurd track point", true}}) {
        SmallUniverse u;
        // The returned reference is to the entry in the book, so changes made through it below
        // show up in the picture.
        ship_entry& e = testing::put_ship(*u.book, 300, {.owner = 4, .x = 30000, .y = 1500, .heading = 45, .current = true});
        ShipTracks tracks;
        if (far.in_track) {
            // For the track case the ship is brought back inside the extent of the other ships;
            // the far position then occurs in its track alone.
            e.x = 1000, e.y = 1500;
            // Ship 300 has slot 299. Each point is a turn and a position: far off on turn 1, back
            // at the ship's present place on turn 2.
            tracks.by_slot[299] = {{1, 30000, 1500}, {2, 1000, 1500}};
        }
        const SvgDoc doc(star_map_svg(*u.book, u.planets, far.in_track ? &tracks : nullptr));
        ASSERT_TRUE(doc.well_formed()) << far.what;
        // The tolerance admits rounding noise alone. Had x 30000 been fitted, the scale would have
        // shrunk to about a fifteenth.
        EXPECT_NEAR(chart_transform(doc).s, scale, 1e-9) << far.what;
        const auto marks = doc.all("//s:g[" + has_class("outside") + "]/s:polygon");
        if (far.in_track) {
            EXPECT_TRUE(marks.empty()) << "the ship itself is on the chart";
            continue;
        }
        ASSERT_EQ(marks.size(), 1u) << far.what;
        EXPECT_NE(text(marks[0]).find("Ship 300 (30000,1500)"), std::string::npos) << text(marks[0]);
        double tip_x = 0, tip_y = 0;
        // The first point of the polygon is its tip. If the text could not be read, both values
        // stay 0, which lies near the left edge, and the check below fails.
        std::sscanf(attr(marks[0], "points").c_str(), "%lf,%lf", &tip_x, &tip_y);
        // The points have y negated while pixel() takes map coordinates, so the sign is turned
        // back here.
        const Point tip = chart_transform(doc).pixel(tip_x, -tip_y);
        EXPECT_NEAR(tip.x, 24 + 1000, 0.5) << "on the right edge of the chart";
    }
}

// Books the view must survive: nothing at all, one lone ship, the far corners.
TEST(StarMapTest, DegenerateBooksStillGiveAValidPicture) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::int16_t, std::int16_t>> ships;
    };
    // An empty book gives no extent at all, a lone ship gives one of zero width and height where a
    // naive scale divides by zero, and the corners are the limits of a 16-bit position.
    const std::vector<Case> cases = {
        {"empty book, no planets", {}},
        {"one ship", {{500, 500}}},
        {"far corners", {{-32768, -32768}, {32767, 32767}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book book(no_files);
        int number = 1;
        for (auto [x, y] : c.ships) {
            testing::put_ship(book, number++, {.owner = 4, .x = x, .y = y, .heading = 30, .seen = true, .current = true});
        }
        const std::string svg = star_map_svg(book, PlanetTable{});
        // A scale that is not finite would be printed as one of these words. The search covers the
        // whole picture, so no label or class name in it may contain these letters.
        EXPECT_EQ(svg.find("nan"), std::string::npos);
        EXPECT_EQ(svg.find("inf"), std::string::npos);
        const SvgDoc doc(svg);
        ASSERT_TRUE(doc.well_formed());
        EXPECT_EQ(doc.all("//s:g[" + has_class("ship") + "]").size(), c.ships.size());
        const ChartTransform t = chart_transform(doc);
        for (auto [x, y] : c.ships) {
            const Point p = t.pixel(x, y);
            // The chart lies between 24 and 1024 pixels both ways, with 0.01 allowed for rounding.
            // Both far corners must fall inside, so neither is treated as an outlier.
            EXPECT_GE(p.x, 23.99);
            EXPECT_LE(p.x, 1024.01);
            EXPECT_GE(p.y, 23.99);
            EXPECT_LE(p.y, 1024.01);
        }
    }
}

// The largest difference in one channel. The background (10,15,36) and race 5's orange
// (255,158,44) are 245 apart, because of red.
int channel_distance(testing::Rgb a, testing::Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The brightest pixel of the 3 x 3 square around (x, y).
int brightest_near(const testing::Picture& p, int x, int y) {
    int best = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // The square is read without a bounds check here, so callers pick points at least one
            // pixel inside the picture.
            const testing::Rgb c = p.at(x + dx, y + dy);
            best = std::max({best, c.r, c.g, c.b});
        }
    }
    return best;
}

TEST(StarMapTest, RendersOwnShipsAndJumpCirclesWhereTheyBelong) {
    const SmallUniverse u;
    const std::string svg = u.svg();
    const testing::TempDir dir;
    {
        // The inner block closes the file before the converter starts, so the converter finds the
        // whole text and not what is still buffered.
        std::FILE* f = std::fopen(dir.file("map.svg").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(svg.data(), 1, svg.size(), f);
        std::fclose(f);
    }
    const auto run = testing::run_program({VEXLOR_RSVG_CONVERT, "-o", dir.file("map.png"), dir.file("map.svg")}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const testing::Picture picture = testing::read_png(dir.file("map.png"));
    const SvgDoc doc(svg);
    // Equal widths mean that one SVG unit is one pixel of the picture, which lets the positions
    // from the chart's transform be used as pixel positions below.
    ASSERT_EQ(picture.width, std::stoi(attr(doc.root(), "width")));
    const ChartTransform t = chart_transform(doc);
    // Reads a single pixel, which is enough inside a filled mark or on empty ground.
    auto at = [&](double x, double y) {
        const Point p = t.pixel(x, y);
        return picture.at(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // For thin lines: rounding may put the stroke one pixel beside the computed point, so the
    // neighbours are looked at too.
    auto near = [&](double x, double y) {
        const Point p = t.pixel(x, y);
        return brightest_near(picture, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const testing::Rgb background = testing::rgb_of("#0a0f24");
    const testing::Rgb own = testing::rgb_of("#ff9e2c");  // race 5's orange
    // A tolerance of 2 a channel covers the rounding of the renderer; the inside of the mark must
    // otherwise be the plain race colour.
    EXPECT_LE(channel_distance(at(1200, 1300), own), 2) << "own ship 1 on its planet";
    EXPECT_LE(channel_distance(at(1900, 1250), own), 2) << "own ship 500, drawn over ship 30";
    EXPECT_LE(channel_distance(at(700, 1800), background), 2) << "empty space";

    const testing::Rgb fresh = testing::rgb_of("#4ef0f0");  // race 7's cyan
    // Ship 10 is race 7's. Its colour must lie clearly between the full cyan and the background,
    // so both distances are checked.
    const testing::Rgb stale = at(1800, 1500);
    EXPECT_GT(channel_distance(stale, fresh), 60) << "stale ship 10 is faded";
    EXPECT_GT(channel_distance(stale, background), 30) << "but still drawn";

    // Blue is the background's strongest channel at 36. A line therefore has to bring some channel
    // above 61, while the bare background below may reach 38 at the most.
    EXPECT_GT(near(1200 + 81, 1300), background.b + 25) << "jump circle of ship 1";
    // This is the point where a circle of radius 81 around ship 5 would cross to its right.
    EXPECT_LE(near(-40 + 81, 1500), background.b + 2) << "no circle around a sighted ship";
}

}  // namespace
}  // namespace vexlor
