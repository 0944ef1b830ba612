"""vexlor.html in a real browser: headless Chromium opens the pages that vexlor --write
leaves in the demo game (three turns), in a game of hostile names and in a full game of
500 ships with 100 recorded turns, and is driven through its DevTools protocol as a user
would: keys, clicks, typing, the wheel. The files the page is checked against (the turn
history, the CSV table, the star map) are read here on their own, by their formats.

usage: html_map_test.py VEXLOR VEXLOR-MKGAME [unittest options]"""

import csv
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import types
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

VEXLOR = MKGAME = None
READY = "document.documentElement.hasAttribute('data-ready')"
SVG = "http://www.w3.org/2000/svg"

# What vexlor-mkgame --hostile writes (tools/hostile_game.cpp): ships 23, 38 and 47 (the
# first sighted ships of turn 1) and 5 and 12 (the first own ones) get the names, the
# first four of them the notes, planets 1 to 3 the planet names.
HOSTILE_SHIPS = {23: "</script><b>x</b>", 38: "\" onmouseover=\"x", 47: "<img src=a onerror>",
                 5: "'};alert(1);//", 12: "&lt;&amp;\\u003c"}
HOSTILE_NOTES = {23: "</script><script>alert(1)</script>", 38: "\" onmouseover=\"alert(1)\" x=\"",
                 47: "<!--<script>alert(2)</script>-->", 5: "\\u003c/script\\u003e and \\\" ]]> \\"}
HOSTILE_PLANETS = {1: "<svg onload=alert()", 2: "</title><i>p</i>", 3: "\"><b>planet"}


def run(args, cwd):
    subprocess.run(args, cwd=cwd, check=True, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)


def read_history(path):
    """vexlor.hst as {turn: {slot + 1: (x, y)}} (docs/history-format.md)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:16] == b"VEXLOR HISTORY\r\n", "not a history"
    turns = {}
    for at in range(24, len(data), 20):
        turn, kind = struct.unpack_from("<hh", data, at)
        if kind == 0:
            turns[turn] = {}
            continue
        slot, x, y = struct.unpack_from("<hhh", data, at + 4)
        turns[turn][slot + 1] = (x, y)
    return turns


def read_planets(host):
    """xyplan.dat and planet.nm as {number: (x, y, name)}."""
    with open(os.path.join(host, "xyplan.dat"), "rb") as f:
        xy = f.read()
    with open(os.path.join(host, "planet.nm"), "rb") as f:
        names = f.read()
    planets = {}
    for k in range(min(len(xy) // 6, len(names) // 20, 500)):
        x, y = struct.unpack_from("<hh", xy, 6 * k)
        name = names[20 * k:20 * k + 19].split(b"\0")[0].decode("cp437")
        planets[k + 1] = (x, y, name)
    return planets


def read_csv(gamedir):
    with open(os.path.join(gamedir, "vexlor.csv"), newline="", encoding="utf-8") as f:
        return {int(row["slot"]): row for row in csv.DictReader(f)}


class Game:
    """A game directory played through vexlor --write; `url` is its vexlor.html."""

    def __init__(self, root, name, mkgame_args_per_turn):
        self.host = os.path.join(root, name)
        self.gamedir = os.path.join(self.host, "game1")
        os.makedirs(self.host)
        for args in mkgame_args_per_turn:
            run([MKGAME] + args + [self.host, self.gamedir], root)
            run([VEXLOR, "--write", "game1", "5"], self.host)
        self.url = "file://" + os.path.join(self.gamedir, "vexlor.html")


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="vexlor-html-test-")
        cls.demo = Game(cls.scratch, "demo", [["--turn", "1"], ["--turn", "2"], ["--turn", "3"]])
        try:
            cls.browser = cdp.Chromium(width=1400, height=900)
        except cdp.BrowserError:
            shutil.rmtree(cls.scratch, ignore_errors=True)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.opened = None

    def open(self, game):
        self.browser.events = []
        self.browser.open(game.url, READY)
        self.opened = game

    def tearDown(self):
        # Whatever a case did, the page asked for nothing but itself and nothing went wrong.
        if not self.opened:
            return
        self.browser.pump(0.1)
        self.assertEqual(self.browser.requests(), [self.opened.url])
        self.assertEqual(self.browser.troubles(), [])

    def js(self, expression):
        return self.browser.evaluate(expression)

    def drawn_ships(self):
        """{number: (x, y, hidden, stale)} from each ship's mark on the chart."""
        rows = self.js("""Array.from(document.querySelectorAll('#ships .ship')).map(function (g) {
            var m = /translate\\((-?[0-9.]+) (-?[0-9.]+)\\)/.exec(g.getAttribute('transform') || '');
            return [Number(g.dataset.ship), m ? Number(m[1]) : null, m ? -Number(m[2]) : null,
                    g.classList.contains('hidden'), g.classList.contains('stale')]; })""")
        return {r[0]: tuple(r[1:]) for r in rows}

    def visible_ships(self):
        return sorted(n for n, (_, _, hidden, _) in self.drawn_ships().items() if not hidden)

    def focus_map(self):
        self.js("document.getElementById('map').focus()")

    def panel_fields(self):
        return self.js("""(function () { var out = {};
            document.querySelectorAll('#panel [data-field]').forEach(function (e) {
              var cell = e.querySelector('td'); out[e.dataset.field] = (cell || e).textContent; });
            return out; })()""")

    def ship_centre(self, number):
        return self.js("""(function () { var r = document.querySelector('#ships .ship[data-ship="%d"] .mark')
            .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()""" % number)

    def click_ship(self, number):
        x, y = self.ship_centre(number)
        hit = self.js("(function () { var e = document.elementFromPoint(%f, %f); var g = e && e.closest('.ship');"
                      " return g ? Number(g.dataset.ship) : 0; })()" % (x, y))
        self.assertEqual(hit, number, "another mark lies over ship %d" % number)
        self.browser.click(x, y)


class DemoGame(PageTest):
    def test_the_slider_and_its_keys_show_each_turns_positions_from_the_history(self):
        self.open(self.demo)
        history = read_history(os.path.join(self.demo.gamedir, "vexlor.hst"))
        self.assertEqual(sorted(history), [1, 2, 3])
        self.focus_map()
        for keys, turn in [([], 3), (["["], 2), (["["], 1), (["["], 1), (["]", "]"], 3)]:
            with self.subTest(turn=turn, keys=keys):
                for k in keys:
                    self.browser.key(k, code="BracketLeft" if k == "[" else "BracketRight")
                self.assertEqual(self.js("document.getElementById('turn-label').textContent"), str(turn))
                self.assertEqual(self.js("document.getElementById('turn').value"), str(turn - 1))
                for number, (x, y, hidden, stale) in self.drawn_ships().items():
                    seen = [t for t in sorted(history) if t <= turn and number in history[t]]
                    if not seen:
                        self.assertTrue(hidden, "ship %d before its first sighting" % number)
                        continue
                    self.assertFalse(hidden, "ship %d" % number)
                    self.assertEqual((x, y), history[seen[-1]][number], "ship %d at turn %d" % (number, turn))
                    self.assertEqual(stale, seen[-1] != turn, "ship %d" % number)
        # Ship 5 moved every turn: its track runs through its three positions.
        points = self.js("Array.from(document.querySelectorAll('#tracks .track')).filter(function (g) {"
                         " return g.childNodes.length; }).length")
        self.assertGreater(points, 0)
        self.js("document.getElementById('turn').value = '0';"
                "document.getElementById('turn').dispatchEvent(new Event('input'))")
        self.assertEqual(self.js("document.querySelectorAll('#tracks polyline').length"), 0,
                         "turn 1 has no track yet")

    def test_at_the_latest_turn_the_chart_draws_what_vexlor_svg_draws(self):
        self.open(self.demo)
        svg = ET.parse(os.path.join(self.demo.gamedir, "vexlor.svg")).getroot()

        def svg_all(tag, cls):
            return [e for e in svg.iter("{%s}%s" % (SVG, tag)) if cls in e.get("class", "").split()]

        chart = svg_all("g", "chart")[0]
        scale = float(re.search(r"scale\(([0-9.e-]+)\)", chart.get("transform")).group(1))
        self.assertAlmostEqual(self.js("JSON.parse(document.getElementById('map-data').textContent).fit.scale"),
                               scale, places=6)
        # Ships: the same marks, places, kinds and colours.
        ships = {int(g.get("id")[5:]): (g.get("transform"), g.get("class")) for g in svg_all("g", "ship")}
        marks = {int(g.get("id")[5:]): [c.get("class") for c in g if c.tag.endswith(("circle", "rect", "path"))][0]
                 for g in svg_all("g", "ship")}
        page = self.js("""Array.from(document.querySelectorAll('#ships .ship')).map(function (g) {
            return [Number(g.dataset.ship), g.getAttribute('transform'), g.getAttribute('class'),
                    g.querySelector('.mark').getAttribute('class')]; })""")
        self.assertEqual(sorted(n for n, *_ in page), sorted(ships))
        for n, transform, cls, mark in page:
            self.assertEqual(transform, ships[n][0], "ship %d" % n)
            self.assertEqual(set(cls.split()) - {"match", "chosen"}, set(ships[n][1].split()), "ship %d" % n)
            self.assertEqual(mark, marks[n], "ship %d" % n)
        # Tracks: the same lines in the same fading steps; course lines to the same ends.
        tracks = {int(g.get("id")[6:]): [(p.get("class"), p.get("points")) for p in g] for g in svg_all("g", "track") if g.get("id")}
        page_tracks = self.js("""(function () { var out = {};
            document.querySelectorAll('#tracks .track').forEach(function (g, i) {
              var lines = Array.from(g.querySelectorAll('polyline')).map(function (p) {
                return [p.getAttribute('class'), p.getAttribute('points')]; });
              if (lines.length) out[g.getAttribute('data-ship')] = lines; });
            return out; })()""")
        self.assertEqual({int(n): [tuple(p) for p in lines] for n, lines in page_tracks.items()}, tracks)
        courses = {(round(float(c.get("x2")), 2), round(float(c.get("y2")), 2)) for c in svg_all("line", "course") if c.get("id")}
        page_courses = self.js("""Array.from(document.querySelectorAll('#courses .course')).map(function (c) {
            return [Number(c.getAttribute('x2')), Number(c.getAttribute('y2'))]; })""")
        self.assertEqual({(round(x, 2), round(y, 2)) for x, y in page_courses}, courses)

    def test_without_a_history_the_page_shows_the_book_with_no_turns_to_step(self):
        # The data is not part of the policy's digests: a copy without the history's
        # fields is the page of a book without vexlor.hst.
        with open(os.path.join(self.demo.gamedir, "vexlor.html"), encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r',"track":\[[0-9,-]*\]', "", text.replace('"turns":[1,2,3]', '"turns":[]'))
        copy = os.path.join(self.demo.gamedir, "no-history.html")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(text)
        self.open(types.SimpleNamespace(url="file://" + copy))
        rows = read_csv(self.demo.gamedir)
        for number, (x, y, hidden, stale) in self.drawn_ships().items():
            self.assertFalse(hidden)
            self.assertEqual((x, y), (int(rows[number]["x"]), int(rows[number]["y"])))
            self.assertEqual(stale, rows[number]["position_current"] == "no")
        self.assertTrue(self.js("document.getElementById('turn').disabled"))
        self.assertEqual(self.js("document.querySelectorAll('#tracks polyline').length"), 0)
        self.focus_map()
        self.browser.key("[", code="BracketLeft")
        self.assertEqual(self.js("document.getElementById('turn-label').textContent"), "not recorded")

    def test_own_and_threat_filters_keep_the_ships_the_book_says(self):
        self.open(self.demo)
        rows = read_csv(self.demo.gamedir)
        drawn = set(self.drawn_ships())
        # The player's race is 5: its ships are the own ones.
        own = sorted(n for n in drawn if rows[n]["owner"] == "5")
        self.js("var s = document.getElementById('side-filter'); s.value = 'own';"
                "s.dispatchEvent(new Event('change'))")
        self.assertEqual(self.visible_ships(), own)
        self.assertIn(488, own, "an own ship not seen since turn 1 is still the player's")

        # The threat view's rule: the own ships of this turn's files, each other ship and
        # contact measured from its estimated position now where the CSV gives one.
        def now(n):
            r = rows[n]
            if r["estimated_x"]:
                return int(r["estimated_x"]), int(r["estimated_y"])
            return int(r["x"]), int(r["y"])
        own_at = [now(n) for n in own if rows[n]["seen_this_turn"] == "yes"]
        others = [n for n in drawn if rows[n]["owner"] != "5" and (int(rows[n]["owner"]) >= 1 or int(rows[n]["mass"]) > 0)]
        threats = sorted(n for n in others if min(math.hypot(now(n)[0] - x, now(n)[1] - y) for x, y in own_at) <= 81)
        self.assertTrue(threats)
        self.js("var s = document.getElementById('side-filter'); s.value = 'all';"
                "s.dispatchEvent(new Event('change')); var t = document.getElementById('threat-filter');"
                "t.checked = true; t.dispatchEvent(new Event('change'))")
        self.assertEqual(self.visible_ships(), threats)
        self.assertEqual(self.js("document.getElementById('status').textContent"),
                         "%d of %d ships shown, turn 3 (the latest)" % (len(threats), len(drawn)))

    def test_the_relation_filter_and_the_panel_go_by_the_relations_file(self):
        allies = Game(self.scratch, "allies", [["--turn", "1"]])
        with open(os.path.join(allies.gamedir, "vexlor.rel"), "w") as f:
            f.write("2 ally\n3 neutral\n")
        run([VEXLOR, "--write", "game1", "5"], allies.host)
        self.open(allies)
        rows = read_csv(allies.gamedir)
        options = self.js("Array.from(document.querySelectorAll('#relation-filter option')).map("
                          "function (o) { return o.value; })")
        self.assertEqual(options, ["", "ally", "enemy", "neutral"])
        for relation, owners in [("ally", {"2"}), ("neutral", {"3"})]:
            with self.subTest(relation=relation):
                self.js("var s = document.getElementById('relation-filter'); s.value = '%s';"
                        "s.dispatchEvent(new Event('change'))" % relation)
                expected = sorted(n for n in self.drawn_ships() if rows[n]["owner"] in owners)
                self.assertTrue(expected)
                self.assertEqual(self.visible_ships(), expected)
        self.js("var s = document.getElementById('search'); s.value = '38'; s.dispatchEvent(new Event('input'));"
                "document.querySelector('#matches button[data-ship=\"38\"]').click()")
        self.assertEqual(self.panel_fields()["relation"], "ally")

    def test_a_search_highlights_and_centres_its_matches_and_enter_opens_the_first(self):
        self.open(self.demo)
        self.js("document.getElementById('search').focus()")
        self.browser.type_text("WIND")
        self.assertEqual(self.js("Array.from(document.querySelectorAll('#matches button')).map("
                                 "function (b) { return b.textContent; })"), ["38 Scalewind"])
        self.assertEqual(self.js("document.getElementById('search-result').textContent"), "1 ship matches")
        self.assertEqual(self.js("Array.from(document.querySelectorAll('#ships .match')).map("
                                 "function (g) { return g.dataset.ship; })"), ["38"])
        x, y = self.ship_centre(38)
        cx, cy = self.js("(function () { var r = document.getElementById('map').getBoundingClientRect();"
                         " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        self.assertLess(math.hypot(x - cx, y - cy), 2, "the match is centred")
        self.browser.key("Enter", code="Enter", text="\r")
        self.assertEqual(self.panel_fields()["title"], "Ship 38: Scalewind")
        # A number finds its ship, and a text inside a race name every ship of the race.
        self.js("var s = document.getElementById('search'); s.value = '99';"
                "s.dispatchEvent(new Event('input'))")
        self.assertIn("99 Ninety Nine", self.js("Array.from(document.querySelectorAll('#matches button')).map("
                                                "function (b) { return b.textContent; })"))

    def test_a_click_on_a_ship_opens_its_panel_with_what_the_book_knows(self):
        self.open(self.demo)
        self.click_ship(5)
        fields = self.panel_fields()
        row = read_csv(self.demo.gamedir)[5]
        self.assertEqual(fields["title"], "Ship 5: " + row["name"])
        self.assertEqual(fields["race"], row["race"])
        self.assertEqual(fields["hull"], row["hull_name"])
        self.assertEqual(fields["mass"], row["mass"])
        self.assertEqual(fields["position"], "%s,%s" % (row["x"], row["y"]))
        self.assertEqual(fields["data"], "Data is current")
        self.assertEqual(fields["heading"], "??? warp " + row["warp"])
        self.assertEqual(len([k for k in fields if k.startswith("figure")]), 6)
        track = self.js("Array.from(document.querySelectorAll('#panel table.track tr')).slice(1).map("
                        "function (r) { return Array.from(r.cells).map(function (c) { return c.textContent; }); })")
        self.assertEqual(track, [["1", "1620,1710", "-"], ["2", "1680,1760", "78.1"], ["3", "1740,1810", "78.1"]])
        planets = read_planets(self.demo.host)
        near = ["%d %s" % (n, p[2]) for n, p in sorted(planets.items())
                if math.hypot(p[0] - 1740, p[1] - 1810) <= 81]
        self.assertEqual(self.js("Array.from(document.querySelectorAll('#panel ul.near li')).map("
                                 "function (li) { return li.textContent; })"), near or ["none"])
        self.browser.key("Escape", code="Escape")
        self.assertTrue(self.js("document.getElementById('panel').classList.contains('hidden')"))

    def test_the_wheel_zooms_in_and_names_more_planets_and_fit_brings_the_whole_map_back(self):
        self.open(self.demo)

        def scale():
            return self.js("Number(/scale\\(([0-9.e-]+)\\)/.exec(document.getElementById('chart')"
                           ".getAttribute('transform'))[1])")

        def names_shown():
            return self.js("document.querySelectorAll('#planets .planet-name:not(.hidden)').length")

        fitted, names = scale(), names_shown()
        self.browser.call("Input.dispatchMouseEvent", type="mouseWheel", x=500, y=400, deltaX=0, deltaY=-800)
        self.assertGreater(scale(), 2 * fitted)
        self.assertGreater(names_shown(), names)
        self.focus_map()
        self.browser.key("-", code="Minus")
        self.assertLess(scale(), 2 * fitted * 1.2)
        self.js("document.getElementById('fit').click()")
        self.assertAlmostEqual(scale(), fitted, places=6)
        before = self.js("document.getElementById('chart').getAttribute('transform')")
        for kind, x in [("mousePressed", 600), ("mouseMoved", 650), ("mouseMoved", 700), ("mouseReleased", 700)]:
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=300, button="left", clickCount=1)
        dragged = self.js("document.getElementById('chart').getAttribute('transform')")
        self.assertNotEqual(dragged, before)
        self.focus_map()
        self.browser.key("ArrowRight", code="ArrowRight")
        self.assertNotEqual(self.js("document.getElementById('chart').getAttribute('transform')"), dragged)
        self.assertAlmostEqual(scale(), fitted, places=6, msg="panning keeps the zoom")


class HostileGame(PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.hostile = Game(cls.scratch, "hostile", [["--hostile"]])

    def test_names_notes_and_planet_names_appear_as_typed_and_run_nothing(self):
        self.open(self.hostile)
        self.assertEqual(self.js("document.querySelectorAll('script').length"), 2)
        self.assertEqual(self.js("document.querySelectorAll('img, b, i, iframe, object, embed').length"), 0)
        self.assertEqual(self.js("Array.from(document.querySelectorAll('*')).filter(function (e) {"
                                 " return Array.from(e.attributes).some(function (a) {"
                                 " return /^on/i.test(a.name); }); }).length"), 0)
        for number, name in sorted(HOSTILE_SHIPS.items()):
            with self.subTest(ship=number):
                self.js("var s = document.getElementById('search'); s.value = '%d';"
                        "s.dispatchEvent(new Event('input'))" % number)
                self.js("document.querySelector('#matches button[data-ship=\"%d\"]').click()" % number)
                fields = self.panel_fields()
                self.assertEqual(fields["title"], "Ship %d: %s" % (number, name))
                self.assertEqual(fields["note"], HOSTILE_NOTES.get(number, ""))
                tip = self.js("document.querySelector('#ships .ship[data-ship=\"%d\"] title').textContent" % number)
                self.assertIn(name, tip)
        # A search for the hostile text finds the ships whose name or note holds it, shown as typed.
        self.js("document.getElementById('search').focus(); document.getElementById('search').value = ''")
        self.browser.type_text("</script>")
        self.assertEqual(sorted(self.js("Array.from(document.querySelectorAll('#matches button')).map("
                                        "function (b) { return b.textContent; })")),
                         ["23 " + HOSTILE_SHIPS[23], "47 " + HOSTILE_SHIPS[47]])
        titles = self.js("Array.from(document.querySelectorAll('#planets circle title')).map("
                         "function (t) { return t.textContent; })")
        labels = self.js("Array.from(document.querySelectorAll('#planets .planet-name')).map("
                         "function (t) { return t.textContent; })")
        planets = read_planets(self.hostile.host)
        for number, name in HOSTILE_PLANETS.items():
            self.assertEqual(titles[number - 1], "%s (%d,%d)" % (name, planets[number][0], planets[number][1]))
            self.assertEqual(labels[number - 1], name)


class FullGame(PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.full = Game(cls.scratch, "full", [["--full", "--history"]])

    def test_500_ships_with_101_turns_open_and_step_back_a_turn(self):
        size = os.path.getsize(os.path.join(self.full.gamedir, "vexlor.html"))
        self.assertLessEqual(size, 3 * 1000 * 1000)
        self.open(self.full)
        ready = int(self.js("document.documentElement.getAttribute('data-ready')"))
        # Reported, not asserted: a busy machine may take longer.
        print("\nvexlor.html of 500 ships and 101 turns (%d bytes): interactive %d ms after the navigation"
              % (size, ready))
        self.assertEqual(len(self.visible_ships()), 500)
        self.focus_map()
        self.browser.key("[", code="BracketLeft")
        self.assertEqual(self.js("document.getElementById('turn-label').textContent"), "100")


def main():
    global VEXLOR, MKGAME
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    VEXLOR, MKGAME = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    program = unittest.main(argv=[sys.argv[0]] + sys.argv[3:], exit=False, verbosity=2)
    result = program.result
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
