// The star map's movement and readability: the fading of tracks and the placing of
// labels as tables; the demo game's map after three turns read back with an XML parser
// (tracks, course lines, planet labels, title); and the label width estimate held
// against what the SVG renderer draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "book/book.h"
#include "reports/label_layout.h"
#include "reports/star_map.h"
#include "reports/star_map_movement.h"
#include "support/demo_tracks.h"
#include "support/run_program.h"
#include "support/svg_doc.h"
#include "support/temp_dir.h"

namespace vexlor {
namespace {

using testing::attr;
using testing::has_class;
using testing::SvgDoc;
using testing::text;

// Pads both strings with a blank at each end, so a word matches at the start, middle or end of the
// list but never as part of a longer one: "stale" is found in "course stale" and not in
// "stale-course". Only blanks count as separators.
bool has_class_word(const std::string& classes, const std::string& word) {
    return (" " + classes + " ").find(" " + word + " ") != std::string::npos;
}

TEST(TrackFade, OneStepPerDoublingOfAge) {
    // Pairs of age in turns and expected step. An age of 0 or less is step 0; from 1 on, a step
    // starts at each power of two (1, 2, 4, 8, 16, 32), and 32 and above share step 6. The last
    // age does not fit in 32 bits: cut to an int it would turn negative and come out as step 0.
    const std::vector<std::pair<long long, int>> cases = {
        {-5, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {7, 3}, {8, 4}, {15, 4}, {16, 5}, {31, 5}, {32, 6}, {99, 6},
        {4'000'000'000LL, 6},
    };
    for (auto [age, step] : cases) EXPECT_EQ(track_fade_step(age), step) << "age " << age;
    // Starts at 1 because each step is compared with the one before it. Opacity must fall
    // strictly, or two steps would look alike, and stay above 0, or the oldest part of a track
    // would vanish.
    for (int step = 1; step < track_fade_steps; ++step) {
        EXPECT_LT(track_fade_opacity(step), track_fade_opacity(step - 1)) << step;
        EXPECT_GT(track_fade_opacity(step), 0) << step;
    }
}

// The demo game after turns 1 to 3 and its map, made once for the tests below.
class DemoMap : public ::testing::Test {
protected:
    // Googletest makes a new fixture object for each test, so what the tests share has to be
    // static. The order matters: the map is drawn from the demo's book, planets and tracks, and
    // the document is parsed from that text. Tests must treat all three as read-only, since a
    // change would reach the tests that run later.
    static void SetUpTestSuite() {
        demo_ = new testing::DemoAfterThreeTurns(testing::demo_after_three_turns());
        svg_ = new std::string(star_map_svg(*demo_->book, demo_->planets, &demo_->tracks));
        doc_ = new SvgDoc(*svg_);
    }
    // Deletes in the reverse of the order in SetUpTestSuite, so that nothing goes before what was
    // made from it.
    static void TearDownTestSuite() {
        delete doc_;
        delete svg_;
        delete demo_;
    }
    // Usable only between SetUpTestSuite and TearDownTestSuite; outside them the pointer does not
    // lead to a document.
    static const SvgDoc& doc() { return *doc_; }

    // The points of one ship's track polylines by fading step.
    static std::map<std::string, std::string> track_lines(int ship) {
        // Keyed by the whole class attribute, so there is one entry for each step, and a later
        // polyline of the same class replaces an earlier one. A ship without a track gives an
        // empty map.
        std::map<std::string, std::string> lines;
        for (xmlNodePtr p : doc().all("//s:g[@id='track-" + std::to_string(ship) + "']/s:polyline")) {
            lines[attr(p, "class")] = attr(p, "points");
        }
        return lines;
    }

    static testing::DemoAfterThreeTurns* demo_;
    static std::string* svg_;
    static SvgDoc* doc_;
};
testing::DemoAfterThreeTurns* DemoMap::demo_ = nullptr;
std::string* DemoMap::svg_ = nullptr;
SvgDoc* DemoMap::doc_ = nullptr;

TEST_F(DemoMap, EachMovingShipHasATrackThroughItsPositionsFadingWithAge) {
    ASSERT_TRUE(doc().well_formed());
    struct Case {
        int ship;
        const char* race;
        std::map<std::string, std::string> lines;  // the newest step, fade0, ends in turn 3
    };
    // Points are in SVG coordinates, where y grows downward, so the book's y appears negated. Ship
    // 5 goes from (1620,1710) through (1680,1760) to (1740,1810): the stretch ending in turn 2 is
    // one turn old and so fade1, the one ending in turn 3 is fade0. Both name the middle point,
    // which keeps the line unbroken. Ship 47 has a single stretch, and as that ends in turn 3 it
    // is fade0 although it began in turn 1.
    const std::vector<Case> cases = {
        {5, "race5", {{"fade1", "1620,-1710 1680,-1760"}, {"fade0", "1680,-1760 1740,-1810"}}},
        {244, "race10", {{"fade1", "2950,-1050 2900,-1100"}, {"fade0", "2900,-1100 2843,-1043"}}},
        {52, "race3", {{"fade1", "2400,-2100 2450,-2050"}, {"fade0", "2450,-2050 2500,-2000"}}},  // positions only
        {377, "race1", {{"fade1", "2020,-2020 2021,-2021"}, {"fade0", "2021,-2021 2021,-2022"}}},
        {47, "race7", {{"fade0", "1850,-1900 1960,-1980"}}},   // unseen in turn 2: turn 1 to turn 3
        {271, "race5", {{"fade0", "1620,-1710 1660,-1760"}}},  // new in turn 2
        {140, "race5", {{"fade1", "2780,-1230 2700,-1300"}, {"fade0", "2700,-1300 2620,-1370"}}},
    };
    // The group must be there exactly once, and comparing whole maps catches an extra or missing
    // step as well as a wrong point.
    for (const Case& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.ship));
        const auto groups = doc().all("//s:g[@id='track-" + std::to_string(c.ship) + "']");
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(attr(groups[0], "class"), std::string("track ") + c.race);
        EXPECT_EQ(track_lines(c.ship), c.lines);
    }
    // Ships that stood still (12, 199 on its planet), were seen once (23, 488), or are not
    // on the map (88, heading 0 at warp 0) have none.
    for (int ship : {12, 199, 23, 488, 88}) {
        EXPECT_TRUE(doc().all("//s:g[@id='track-" + std::to_string(ship) + "']").empty()) << ship;
    }
    // The check in the other direction: no track without its ship. Asking for an id passes over
    // groups of this class that stand for no particular ship. The number is what follows the dash,
    // "244" from "track-244".
    for (xmlNodePtr track : doc().all("//s:g[" + has_class("track") + "][@id]")) {
        const std::string id = attr(track, "id");
        EXPECT_EQ(doc().all("//s:g[@id='ship-" + id.substr(id.find('-') + 1) + "']").size(), 1u)
            << id << " belongs to a ship on the map";
    }
}

TEST_F(DemoMap, CourseLinesForMovingSightedShipsOnly) {
    struct Case {
        int ship;
        double x2, y2;
        bool stale;
    };
    const double diagonal = 81 * std::sqrt(0.5);
    // A course line is as long as the warp squared, and its heading counts clockwise from north,
    // so the end is x + w*w*sin(h), y + w*w*cos(h). Ship 38 at heading 300 and warp 5 has length
    // 25: sin is -sqrt(0.75) and cos is 0.5, which gives 1378 - 21.65 and 1653 + 12.5. The y2
    // values here are in the book's sense, north positive; the check below negates them.
    const std::vector<Case> cases = {
        {244, 2843 - diagonal, 1043 - diagonal, false},                      // heading 225, warp 9
        {412, 2150, 1550 + 49, false},                                        // heading 0 is north
        {38, 1378 - 25 * std::sqrt(0.75), 1653 + 12.5, false},                // heading 300, warp 5
        {460, 2513 + 64 * std::sin(99 * std::numbers::pi / 180), 2440 + 64 * std::cos(99 * std::numbers::pi / 180), false},
        {23, 1700 + 81, 1750, true},                                          // last seen in turn 1
        {52, 2500 + 49 * std::sqrt(0.5), 2000 + 49 * std::sqrt(0.5), false},  // turn 1's heading from today's position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.ship));
        const auto lines = doc().all("//s:line[@id='course-" + std::to_string(c.ship) + "']");
        ASSERT_EQ(lines.size(), 1u);
        // The book keeps ship n in slot n - 1. The line has to start at the position held there,
        // compared exactly, while the computed end gets a small tolerance because it has passed
        // through decimal text.
        const ship_entry& e = demo_->book->entry[static_cast<std::size_t>(c.ship - 1)];
        EXPECT_EQ(std::stod(attr(lines[0], "x1")), e.x);
        EXPECT_EQ(std::stod(attr(lines[0], "y1")), -e.y);
        EXPECT_NEAR(std::stod(attr(lines[0], "x2")), c.x2, 1e-4);
        EXPECT_NEAR(std::stod(attr(lines[0], "y2")), -c.y2, 1e-4);
        EXPECT_EQ(has_class_word(attr(lines[0], "class"), "stale"), c.stale);
    }
    // Takes the number after "course-", which is 7 characters long. Only lines directly inside the
    // courses group count, so the legend's sample line stays out. Comparing sets shows a missing
    // ship and a surplus one alike.
    std::set<int> drawn;
    for (xmlNodePtr line : doc().all("//s:g[" + has_class("courses") + "]/s:line")) {
        drawn.insert(std::stoi(attr(line, "id").substr(7)));
    }
    // Every sighted ship on the map with a warp above 0; no own ship, not 88 or 199 (warp 0).
    EXPECT_EQ(drawn, (std::set<int>{23, 38, 47, 52, 61, 120, 157, 244, 311, 315, 377, 402, 412, 460, 498, 500}));
    EXPECT_EQ(doc().all("//s:g[@id='ship-412']").size(), 1u) << "heading 0 and moving: on the map";

    bool legend_says_estimated = false;
    for (xmlNodePtr t : doc().all("//s:g[" + has_class("legend") + "]//s:text")) {
        legend_says_estimated = legend_says_estimated || text(t).find("estimated") != std::string::npos;
    }
    EXPECT_TRUE(legend_says_estimated);
    EXPECT_EQ(doc().all("//s:g[" + has_class("legend") + "]//s:line[" + has_class("course") + "]").size(), 1u);
}

// A label's estimated box in page units, after the chart's transform, with its name for the
// failure messages.
struct PixelBox {
    Box box;
    std::string name;
};

// The chart's "translate(a b) scale(s)".
struct ChartTransform {
    double a = 0, b = 0, s = 0;
};

// A chart point (x, y) lands on the page at (a + s*x, b + s*y). Unless there is exactly one chart
// group and its transform reads in full, s stays 0, so callers must check it before use.
ChartTransform chart_transform(const SvgDoc& doc) {
    ChartTransform t;
    const auto charts = doc.all("//s:g[" + has_class("chart") + "]");
    if (charts.size() == 1) {
        std::sscanf(attr(charts[0], "transform").c_str(), "translate(%lf %lf) scale(%lf)", &t.a, &t.b, &t.s);
    }
    return t;
}

// The font size of a class's text in chart units, from the document's style sheet.
double font_size_of(const std::string& svg, const std::string& cls) {
    // Finds the rule by its exact text, with no blank before the brace. The rule needs a font-size
    // of its own, because the search does not stop at the closing brace. The 10 is the length of
    // "font-size:", and stod ignores a unit after the number. A result of 0 means not found.
    const auto rule = svg.find("." + cls + "{");
    if (rule == std::string::npos) return 0;
    const auto size = svg.find("font-size:", rule);
    return size == std::string::npos ? 0 : std::stod(svg.substr(size + 10));
}

TEST_F(DemoMap, PlanetLabelsNeverOverlapAndTheLeftOutKeepTheirNameInTheTooltip) {
    // Everything below is measured in page units, because the font size and the distances to a dot
    // are sizes on the page. Hence the font from the style sheet, given in chart units, is
    // multiplied by the scale.
    const ChartTransform t = chart_transform(doc());
    ASSERT_GT(t.s, 0);
    const double font = font_size_of(*svg_, "planet-name") * t.s;
    ASSERT_GT(font, 6);
    // Positions are kept as the text in the picture and later looked up by a planet's cx and cy,
    // so no rounding comes into it. This relies on ships and planets having their coordinates
    // written in the same form.
    std::set<std::pair<std::string, std::string>> ship_positions;
    for (xmlNodePtr ship : doc().all("//s:g[" + has_class("ship") + "]")) {
        char x[16] = {}, y[16] = {};
        // The first field ends at the blank and the second at the closing bracket. The limit of 15
        // leaves room for the terminating zero in the 16 characters.
        std::sscanf(attr(ship, "transform").c_str(), "translate(%15s %15[^)])", x, y);
        ship_positions.insert({x, y});
    }
    std::vector<PixelBox> labels;
    int dots = 0, left_out = 0, beside_ships = 0;
    for (xmlNodePtr circle : doc().all("//s:circle[" + has_class("planet") + "]")) {
        ++dots;
        const auto titles = doc().all("//s:circle[" + has_class("planet") + "][@cx='" + attr(circle, "cx") + "'][@cy='" +
                                      attr(circle, "cy") + "']/s:title");
        ASSERT_FALSE(titles.empty());
        const double dot_x = t.a + t.s * std::stod(attr(circle, "cx")), dot_y = t.b + t.s * std::stod(attr(circle, "cy"));
        // A label belongs to the dot it directly follows in the document. If the next element is
        // anything else, the label was left out; the dot must still have its title, which was
        // checked before this point.
        xmlNodePtr next = xmlNextElementSibling(circle);
        if (!next || attr(next, "class") != "planet-name") {
            ++left_out;
            continue;
        }
        const std::string name = text(next);
        // rfind with position 0 looks only at the start, so this asks whether the tooltip begins
        // with the name followed by " (".
        EXPECT_EQ(text(xmlFirstElementChild(circle)).rfind(name + " (", 0), 0u) << "the tooltip names " << name;
        const double width = text_width(name, font);
        const std::string anchor = attr(next, "text-anchor");
        const double x = t.a + t.s * std::stod(attr(next, "x"));
        // The x attribute is the start, middle or end of the text depending on the anchor, while
        // text_box wants the left edge. With a width of 30 and x at 100 that is 100, 85 or 70.
        const double left = anchor == "end" ? x - width : anchor == "middle" ? x - width / 2 : x;
        const Box box = text_box(left, t.b + t.s * std::stod(attr(next, "y")), width, font);
        // Beside its own dot: not on it, and no farther than the gap around it (around the
        // mark of a ship on the planet).
        const bool ship_on_it = ship_positions.count({attr(circle, "cx"), attr(circle, "cy")}) != 0;
        beside_ships += ship_on_it;
        // Clamping the dot to the box gives the box's nearest point. For a box from 103 to 133
        // across and 46 to 54 down with the dot at (100, 50), that is (103, 50), at distance 3. A
        // dot inside the box gives 0 and so fails the lower bound.
        const double nearest_x = std::clamp(dot_x, box.left, box.right), nearest_y = std::clamp(dot_y, box.top, box.bottom);
        const double distance = std::hypot(nearest_x - dot_x, nearest_y - dot_y);
        EXPECT_GT(distance, ship_on_it ? 5.8 : 1.6) << name;
        EXPECT_LT(distance, ship_on_it ? 11 : 4.5) << name;
        labels.push_back({box, name});
    }
    EXPECT_EQ(dots, 500);
    EXPECT_GT(left_out, 0) << "the clusters crowd: some labels cannot be placed";
    EXPECT_GT(labels.size(), 400u) << "most planets keep their label";
    EXPECT_GE(beside_ships, 3) << "planets with a ship on them keep theirs too";
    // Starting j after i tests each pair once and never a label against itself.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(labels[i].box.overlaps(labels[j].box)) << labels[i].name << " and " << labels[j].name;
        }
    }
    // Nor over a ship: a label box holds no ship's position.
    for (xmlNodePtr ship : doc().all("//s:g[" + has_class("ship") + "]")) {
        double x = 0, y = 0;
        std::sscanf(attr(ship, "transform").c_str(), "translate(%lf %lf)", &x, &y);
        const double px = t.a + t.s * x, py = t.b + t.s * y;
        // Strict comparisons: a ship exactly on the edge of a box is not covered. Only the ship's
        // centre point is tested here, not the extent of its mark.
        for (const PixelBox& l : labels) {
            EXPECT_FALSE(px > l.box.left && px < l.box.right && py > l.box.top && py < l.box.bottom)
                << l.name << " covers " << attr(ship, "id");
        }
    }
}

TEST_F(DemoMap, TitleNamesTheRaceAndTheTurn) {
    const auto titles = doc().all("/s:svg/s:title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(text(titles[0]), "Vexlor star map: Privateer, turn 3");
    const auto shown = doc().all("//s:text[" + has_class("map-title") + "]");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(text(shown[0]), "Privateer, turn 3");
}

// The program itself through the demo's three turns, as a script runs it (vexlor --write
// after each turn's files arrive): its vexlor.svg is the picture above, the tracks those
// of the history it kept beside the book, the title naming turn 3.
TEST_F(DemoMap, TheProgramsMapAfterThreeTurnsDrawsWhatItsHistoryRecorded) {
    // A new directory, so the history starts empty. The program must run after each turn and not
    // just after the last, since the tracks come from what it recorded on each run. The final
    // comparison is byte for byte: any difference between the program's drawing and star_map_svg
    // on the demo data fails.
    const testing::TempDir host;
    const std::string game = host.file("game1");
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        const auto made = testing::run_program({VEXLOR_MKGAME, "--turn", std::to_string(turn), host.path(), game},
                                               host.path());
        ASSERT_EQ(made.status, 0) << made.err;
        const auto written = testing::run_program({VEXLOR_BINARY, "--write", "game1", "5"}, host.path());
        ASSERT_EQ(written.status, 0) << written.out << written.err;
    }
    ASSERT_TRUE(testing::file_exists(game + "/vexlor.hst"));
    const std::vector<std::uint8_t> map = testing::read_bytes(game + "/vexlor.svg");
    EXPECT_EQ(std::string(map.begin(), map.end()), *svg_);
}

TEST(StarMapTitle, WhatIsKnownOfRaceAndTurnAndWhetherThereAreTracks) {
    struct Case {
        const char* what;
        int race;
        bool with_tracks;
        int current_turn, newest_point;
        std::string title, shown;
    };
    // A current_turn of 0 means the turn is not told, and the title then takes the newest turn
    // found in the tracks: points at turns 1 and 7 give "turn 7". A race that is 0 or names nobody
    // is left out of both titles, and with neither race nor turn the plain title remains.
    const std::vector<Case> cases = {
        {"no race, no tracks", 0, false, 0, 0, "Vexlor star map", "Star map"},
        {"the player's race, no tracks", 2, false, 0, 0, "Vexlor star map: Lizard", "Lizard"},
        {"race and turn", 9, true, 12, 0, "Vexlor star map: Robot, turn 12", "Robot, turn 12"},
        {"turn not told: the newest point's", 0, true, 0, 7, "Vexlor star map: turn 7", "turn 7"},
        {"a race number that names no race", 99, false, 0, 0, "Vexlor star map", "Star map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Book book(no_files);
        book.race = c.race;
        // Ships of other races, one with the heading the ship file gives own ships: the
        // title names the player's race, not theirs.
        for (std::size_t slot = 0; slot < 3; ++slot) {
            ship_entry& e = book.entry[slot];
            e.id = static_cast<std::int16_t>(slot + 1), e.heading = -1, e.owner = 4, e.x = 10, e.y = 10;
        }
        ShipTracks tracks;
        tracks.current_turn = c.current_turn;
        // With newest_point 0 the tracks hold no points but are still handed over, so the legend
        // is expected to show its sample track even then.
        if (c.newest_point > 0) tracks.by_slot[400] = {{1, 5, 5}, {c.newest_point, 6, 6}};
        const SvgDoc doc(star_map_svg(book, PlanetTable{}, c.with_tracks ? &tracks : nullptr));
        ASSERT_TRUE(doc.well_formed());
        const auto titles = doc.all("/s:svg/s:title");
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(text(titles[0]), c.title);
        const auto shown = doc.all("//s:text[" + has_class("map-title") + "]");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(text(shown[0]), c.shown);
        EXPECT_EQ(doc.all("//s:g[" + has_class("legend") + "]//s:g[" + has_class("track") + "]").size(),
                  c.with_tracks ? 1u : 0u)
            << "the legend shows a track only on a map that has tracks";
    }
}

std::vector<std::string> track_classes(const SvgDoc& doc, int ship) {
    // Keeps document order and repeated classes, which the map made by track_lines would lose.
    std::vector<std::string> classes;
    for (xmlNodePtr p : doc.all("//s:g[@id='track-" + std::to_string(ship) + "']/s:polyline")) classes.push_back(attr(p, "class"));
    return classes;
}

// Tracks handed over from a damaged history: any turn numbers, any order, a slot the book
// left empty. The map stays a valid picture and draws no track for a ship it does not show.
TEST(StarMapTracks, HostileTracksStillGiveAValidPicture) {
    Book book(no_files);
    ship_entry& e = book.entry[0];
    e.id = 1, e.heading = 90, e.warp = 9, e.owner = 3, e.x = 100, e.y = 100, e.current = 1;
    ShipTracks tracks;
    // The distance from this turn to the oldest point is 4,000,000,000, more than a 32-bit int
    // holds, so ages need wider arithmetic. The point of turn 5 is 1,999,999,995 turns old and
    // lands in step 6; the one at 2,100,000,000 lies ahead, its age is negative, and it counts as
    // step 0. The positions are the limits of 16-bit coordinates.
    tracks.current_turn = 2'000'000'000;
    tracks.by_slot[0] = {{-2'000'000'000, -32768, 32767}, {2'100'000'000, 32767, -32768}, {5, 100, 100}};
    tracks.by_slot[1] = {{1, 0, 0}, {2, 50, 50}};  // slot 2 holds no ship
    const std::string svg = star_map_svg(book, PlanetTable{}, &tracks);
    // A calculation that went wrong would be printed as "nan", which is still well-formed XML, so
    // parsing alone would not show it.
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    const SvgDoc doc(svg);
    ASSERT_TRUE(doc.well_formed());
    EXPECT_EQ(track_classes(doc, 1), (std::vector<std::string>{"fade0", "fade6"})) << "a turn ahead of today is new";
    EXPECT_TRUE(doc.all("//s:g[@id='track-2']").empty());
}

// Where each label goes: beside its dot, right first, around what is placed or kept clear,
// off other dots where it can be, inside the page, or left out.
TEST(LabelLayout, EachLabelBesideItsDotOrLeftOut) {
    const LabelStyle style{.font_size = 8, .dot_radius = 1.6, .gap = 1.5};
    const Box page{0, 0, 200, 100};
    // A square centred on a point, reaching `half` to each side.
    const auto around = [](double x, double y, double half) { return Box{x - half, y - half, x + half, y + half}; };
    // A ring of boxes round (100, 50) that leaves the dot free and no room for a label.
    std::vector<Box> ring;
    // Eight squares of side 14 with centres 12 apart, so neighbours overlap by 2 and leave no gap
    // between them. The free space in the middle runs from 95 to 105 across and 45 to 55 down:
    // enough for the dot, too narrow for a label 30 wide.
    for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0},
                                                                       {-1, 1}, {0, 1}, {1, 1}}) {
        ring.push_back(around(100 + 12 * dx, 50 + 12 * dy, 7));
    }
    struct Case {
        const char* what;
        std::vector<LabelWish> wishes;
        std::vector<Box> keep_clear;
        std::vector<std::optional<Anchor>> anchors;  // none: left out
    };
    // Wishes are served in order, earlier ones taking their place first. At x 190 a label 30 wide
    // would reach at least 220 on a page that ends at 200, so it goes left. With dots at 100 and
    // 115, the first label would cover the second dot if it went right, so it goes left and the
    // right side of 115 is free for the second.
    const std::vector<Case> cases = {
        {"a lone dot: to its right", {{100, 50, 30, 0}}, {}, {Anchor::start}},
        {"at the page's right edge: to its left", {{190, 50, 30, 0}}, {}, {Anchor::end}},
        {"at the top right corner: below, on the left", {{190, 3, 30, 0}}, {}, {Anchor::end}},
        {"a mark kept clear on the right: to the left", {{100, 50, 30, 0}}, {{105, 40, 140, 60}}, {Anchor::end}},
        {"a neighbour on the right: the first goes left, off its dot", {{100, 50, 30, 0}, {115, 50, 30, 0}}, {},
         {Anchor::end, Anchor::start}},
        {"the same dot twice: the second around the first", {{100, 50, 30, 0}, {100, 50, 30, 0}}, {},
         {Anchor::start, Anchor::end}},
        {"boxed in on every side: left out", {{100, 50, 30, 0}}, ring, {std::nullopt}},
        {"wider than the page: left out", {{100, 50, 250, 0}}, {}, {std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto placed = place_labels(c.wishes, style, page, c.keep_clear);
        ASSERT_EQ(placed.size(), c.wishes.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // Must stop the test on a mismatch: past this line either both are empty, and the loop
            // moves on, or both hold a value and can be dereferenced.
            ASSERT_EQ(placed[i].has_value(), c.anchors[i].has_value()) << "label " << i;
            if (!placed[i]) continue;
            const LabelWish& w = c.wishes[i];
            const Box& box = placed[i]->box;
            EXPECT_EQ(placed[i]->anchor, *c.anchors[i]) << "label " << i;
            EXPECT_TRUE(box.inside(page)) << "label " << i;
            EXPECT_NEAR(box.right - box.left, w.width, 1e-9);
            EXPECT_FALSE(box.overlaps(around(w.x, w.y, style.dot_radius))) << "label " << i << " on its own dot";
            for (const Box& clear : c.keep_clear) EXPECT_FALSE(box.overlaps(clear)) << "label " << i;
            // Looks back at earlier labels only, which covers each pair once.
            for (std::size_t j = 0; j < i; ++j) {
                if (!placed[j]) continue;
                EXPECT_FALSE(box.overlaps(placed[j]->box)) << "labels " << j << " and " << i;
            }
        }
    }
}

// The width estimate errs on the wide side of what the renderer draws, so labels that do
// not overlap by the estimate do not overlap on the page.
TEST(LabelWidth, NoNarrowerThanTheRenderedText) {
    const std::vector<std::string> names = {"Outer Rim Waystation", "WWWWMMMM", "Twin Gate Alpha", "iiilll...",
                                            "Mmmwww Minor", "<Q&A> \u263A", "Xanadu   "};
    // Large, so that a pixel is only a fortieth of the font size and the tolerances of a pixel or
    // two below stay small beside the letters.
    const double font = 40;
    const testing::TempDir dir;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const double width = text_width(names[i], font);
        // The text starts at x 20, so about 40 pixels remain beyond the estimated end. Ink that
        // overruns the estimate is therefore drawn and measured, not cut off at the edge of the
        // page.
        const int page_width = static_cast<int>(width) + 60;
        std::string escaped;
        // Escapes the three characters that would break the markup, so "<Q&A>" becomes
        // "&lt;Q&amp;A&gt;". The bytes of a multi-byte character pass through one by one,
        // unchanged.
        for (char c : names[i]) escaped += c == '<' ? "&lt;" : c == '&' ? "&amp;" : c == '>' ? "&gt;" : std::string(1, c);
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(page_width) +
                                "\" height=\"80\" font-family=\"sans-serif\"><rect width=\"100%\" height=\"100%\" "
                                "fill=\"#000\"/><text x=\"20\" y=\"50\" font-size=\"40\" fill=\"#fff\" "
                                "xml:space=\"preserve\">" + escaped + "</text></svg>";
        const std::string in = dir.file("w" + std::to_string(i) + ".svg"), out = dir.file("w" + std::to_string(i) + ".png");
        testing::write_bytes(in, std::vector<std::uint8_t>(svg.begin(), svg.end()));
        const auto run = testing::run_program({VEXLOR_RSVG_CONVERT, "-o", out, in}, dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const testing::Picture p = testing::read_png(out);
        ASSERT_EQ(p.width, page_width);
        // The extremes start inside out, so a page with no ink leaves right below left and fails
        // the assertion after the loops. The text is white on black, so the red channel alone
        // tells ink from background; values below 60 are taken as background, which drops the
        // faintest edge pixels.
        int left = p.width, right = -1, top = p.height, bottom = -1;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (p.at(x, y).r < 60) continue;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, left) << "something was drawn";
        // The same start and baseline as the x and y of the text element above; the box and the
        // ink can only be compared while these agree.
        const Box box = text_box(20, 50, width, font);
        EXPECT_GE(left, box.left - 2);
        EXPECT_LE(right, box.right + 1) << "ink ends at " << right << ", the estimate at " << box.right;
        if (names[i].find_first_of("<>&\u263A") == std::string::npos) {
            EXPECT_GE(top, box.top - 2) << "ascenders within the box";
            EXPECT_LE(bottom, box.bottom + 1) << "descenders within the box";
        }
    }
}

}  // namespace
}  // namespace vexlor
