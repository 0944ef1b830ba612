// The page's script: reads the map's data from its JSON element, draws the chart as SVG
// and answers the controls. Every text from the data goes into the page through
// textContent only, never as markup.

#include "reports/html_map.h"

namespace vexlor {

const char* const html_map_script = R"js(
(function () {
  'use strict';
  var NS = 'http://www.w3.org/2000/svg';
  var data = JSON.parse(document.getElementById('map-data').textContent);
  var fit = data.fit;
  var turns = data.turns;
  var latest = turns.length ? turns[turns.length - 1] : 0;
  var figureNames = ['Fuel Capacity', 'Hull mass', 'Cargo bays', 'Fighter bays', 'Torpedo bays', 'Beam weapons'];
  // The star map's mark sizes in pixels, and a ring around a highlighted mark.
  var markSize = { planet: data.marks.planet, sighted: data.marks.sighted, ownHalf: data.marks.ownHalf,
                   numberOffset: data.marks.numberOffset, ring: data.marks.ownHalf + 2 };

  function byId(id) { return document.getElementById(id); }
  function svgElement(tag, cls, parent) {
    var e = document.createElementNS(NS, tag);
    if (cls) e.setAttribute('class', cls);
    if (parent) parent.appendChild(e);
    return e;
  }
  function htmlElement(tag, text, parent, cls) {
    var e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = String(text);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  }
  function clear(e) { while (e.firstChild) e.removeChild(e.firstChild); }

  var svg = byId('map'), chart = byId('chart');
  var layers = { jumps: byId('jumps'), tracks: byId('tracks'), courses: byId('courses'),
                 planets: byId('planets'), ships: byId('ships') };
  var view = { cx: (fit.minX + fit.maxX) / 2, cy: (fit.minY + fit.maxY) / 2, u: fit.scale };
  var state = { turnIndex: turns.length - 1, chosen: 0, matches: [], matchAt: -1, drawnLevel: -1, drawnMarks: -1 };

  // The age of a track piece as a fading step: 0 for the newest turn, then one step per
  // doubling of its age, the last step for anything older.
  function fadeStep(age) {
    var step = 0;
    for (var reach = 1; step < data.fades.length - 1 && age >= reach; reach *= 2) ++step;
    return step;
  }
  function shownTurn() { return state.turnIndex >= 0 ? turns[state.turnIndex] : 0; }
  function atLatest() { return state.turnIndex === turns.length - 1; }

  // Where ship s stands at turn t: the book's position at the newest turn, else its last
  // recorded position up to t (stale unless recorded in t), or nothing before it was seen.
  function positionAt(s, t) {
    if (!turns.length || t === latest) return { x: s.d.x, y: s.d.y, stale: !s.d.current };
    var track = s.d.track || [], found = null;
    for (var i = 0; i + 2 < track.length && track[i] <= t; i += 3) found = i;
    if (found === null) return null;
    return { x: track[found + 1], y: track[found + 2], stale: track[found] !== t };
  }

  // The planets: a dot each, its name in a tooltip and, where the zoom gives it room, beside it.
  var planets = data.planets.map(function (p) {
    var g = svgElement('g', 'planet-place', layers.planets);
    g.setAttribute('transform', 'translate(' + p[1] + ' ' + (-p[2]) + ')');
    var inner = svgElement('g', null, g);
    var dot = svgElement('circle', 'planet', inner);
    dot.setAttribute('r', markSize.planet);
    svgElement('title', null, dot).textContent = p[3] + ' (' + p[1] + ',' + p[2] + ')';
    var label = svgElement('text', 'planet-name hidden', inner);
    label.textContent = p[3];
    return { p: p, inner: inner, label: label };
  });

  var ships = data.ships.map(function (d) {
    var s = { d: d };
    if (d.own) {
      s.jump = svgElement('circle', 'jump', layers.jumps);
      s.jump.setAttribute('r', data.jump);
    }
    s.g = svgElement('g', 'ship ' + (d.own ? 'own' : d.contact ? 'contact' : 'sighted'));
    s.g.setAttribute('data-ship', d.n);
    svgElement('title', null, s.g).textContent = d.tip;
    s.inner = svgElement('g', null, s.g);
    var race = d.race >= 1 && d.race <= data.races.length ? 'race' + d.race : 'race-none';
    var ring = svgElement('circle', 'ring', s.inner);
    ring.setAttribute('r', markSize.ring);
    var mark;
    if (d.own) {
      mark = svgElement('rect', 'mark ' + race, s.inner);
      mark.setAttribute('x', -markSize.ownHalf);
      mark.setAttribute('y', -markSize.ownHalf);
      mark.setAttribute('width', 2 * markSize.ownHalf);
      mark.setAttribute('height', 2 * markSize.ownHalf);
    } else if (d.contact) {
      // No identity: a diamond, as vexlor.svg draws it.
      var r = markSize.sighted + 1;
      mark = svgElement('path', 'mark ' + race, s.inner);
      mark.setAttribute('d', 'M0 -' + r + ' L' + r + ' 0 L0 ' + r + ' L-' + r + ' 0 Z');
    } else {
      mark = svgElement('circle', 'mark ' + race, s.inner);
      mark.setAttribute('r', markSize.sighted);
    }
    var number = svgElement('text', 'ship-number', s.inner);
    number.setAttribute('x', markSize.numberOffset);
    number.setAttribute('y', -markSize.numberOffset);
    number.textContent = String(d.n);
    s.trackGroup = svgElement('g', 'track ' + race, layers.tracks);
    s.trackGroup.setAttribute('data-ship', d.n);
    if (d.course) {
      s.course = svgElement('line', 'course ' + race + (d.current ? '' : ' stale'), layers.courses);
      s.course.setAttribute('x1', d.x);
      s.course.setAttribute('y1', -d.y);
      s.course.setAttribute('x2', d.course[0]);
      s.course.setAttribute('y2', -d.course[1]);
    }
    return s;
  });
  // Stale ships first, own ships last: the freshest news on top, as in the picture.
  function layer(d) { return d.own ? 2 : d.current ? 1 : 0; }
  ships.slice().sort(function (a, b) { return layer(a.d) - layer(b.d) || a.d.n - b.d.n; })
    .forEach(function (s) { layers.ships.appendChild(s.g); });
  var shipByNumber = {};
  ships.forEach(function (s) { shipByNumber[s.d.n] = s; });

  // --- filters ---------------------------------------------------------------------------
  var raceFilter = byId('race-filter');
  data.races.forEach(function (name, i) { htmlElement('option', name, raceFilter).value = String(i + 1); });
  var relations = {};
  ships.forEach(function (s) { if (typeof s.d.relation === 'string') relations[s.d.relation] = true; });
  var relationFilter = byId('relation-filter');
  Object.keys(relations).sort().forEach(function (r) { htmlElement('option', r, relationFilter).value = r; });
  if (Object.keys(relations).length) byId('relation-row').classList.remove('hidden');
  if (ships.some(function (s) { return 'contact' in s.d; })) byId('contact-row').classList.remove('hidden');

  function filterOf() {
    return { race: Number(raceFilter.value), side: byId('side-filter').value, seen: byId('seen-filter').checked,
             threats: byId('threat-filter').checked, contacts: byId('contact-filter').checked,
             relation: relationFilter.value };
  }
  function filterActive(f) {
    return f.race !== 0 || f.side !== 'all' || f.seen || f.threats || f.contacts || f.relation !== '';
  }
  // The known-ships list's rules: a filter keeps only slots that hold a ship or a
  // contact, then each part that is on must hold.
  function passes(d, f) {
    if (!filterActive(f)) return true;
    if (!d.shows && !d.contact) return false;
    if (f.race !== 0 && d.race !== f.race) return false;
    if (f.side === 'own' && !d.own) return false;
    if (f.side === 'foreign' && d.own) return false;
    if (f.seen && !d.seen) return false;
    if (f.threats && !d.threat) return false;
    if (f.contacts && !d.contact) return false;
    if (f.relation !== '' && d.relation !== f.relation) return false;
    return true;
  }

  // --- the turn ------------------------------------------------------------------------
  function trackPoints(track, t) {
    var points = [];
    for (var i = 0; i + 2 < track.length && track[i] <= t; i += 3) points.push(track.slice(i, i + 3));
    return points;
  }
  // One ship's track up to turn t: consecutive pieces of one fading step share a line;
  // a piece of no length draws nothing.
  function drawTrack(s, t) {
    clear(s.trackGroup);
    var points = trackPoints(s.d.track || [], t), line = null, open = -1, coords = '';
    function close() { if (line) line.setAttribute('points', coords); }
    for (var i = 1; i < points.length; ++i) {
      var from = points[i - 1], to = points[i];
      if (from[1] === to[1] && from[2] === to[2]) continue;
      var step = fadeStep(t - to[0]);
      if (step !== open) {
        close();
        line = svgElement('polyline', 'fade' + step, s.trackGroup);
        coords = from[1] + ',' + (-from[2]);
        open = step;
      }
      coords += ' ' + to[1] + ',' + (-to[2]);
    }
    close();
  }

  function render() {
    var t = shownTurn(), f = filterOf(), shown = 0;
    ships.forEach(function (s) {
      var at = positionAt(s, t);
      var visible = at !== null && passes(s.d, f);
      s.at = at;
      s.visible = visible;
      s.g.classList.toggle('hidden', !visible);
      s.trackGroup.classList.toggle('hidden', !visible);
      if (s.jump) s.jump.classList.toggle('hidden', !visible);
      if (s.course) s.course.classList.toggle('hidden', !visible || !atLatest());
      if (!visible) { clear(s.trackGroup); return; }
      ++shown;
      s.g.setAttribute('transform', 'translate(' + at.x + ' ' + (-at.y) + ')');
      s.g.classList.toggle('stale', at.stale);
      if (s.jump) { s.jump.setAttribute('cx', at.x); s.jump.setAttribute('cy', -at.y); }
      drawTrack(s, t);
    });
    byId('turn-label').textContent = turns.length ? String(t) : 'not recorded';
    byId('status').textContent = shown + ' of ' + ships.length + ' ships shown' +
      (turns.length ? ', turn ' + t + (atLatest() ? ' (the latest)' : '') : '');
    markMatches();
  }

  function setTurnIndex(i) {
    if (!turns.length) return;
    state.turnIndex = Math.max(0, Math.min(turns.length - 1, i));
    byId('turn').value = String(state.turnIndex);
    render();
  }

  // --- the view ------------------------------------------------------------------------
  function size() { var r = svg.getBoundingClientRect(); return { w: r.width || 1, h: r.height || 1 }; }
  function fitScale() {
    var box = size();
    return 0.96 * Math.min(box.w / Math.max(1, fit.maxX - fit.minX), box.h / Math.max(1, fit.maxY - fit.minY));
  }
  function clampScale(u) { return Math.max(fitScale() / 4, Math.min(fit.scale * 64, u)); }

  // Marks and type keep their size in pixels, but shrink with the picture while it is
  // smaller than the fitted picture of vexlor.svg; the planet names follow the placing
  // made for the largest zoom reached.
  function applyView() {
    var box = size(), u = view.u;
    chart.setAttribute('transform', 'translate(' + (box.w / 2 - u * view.cx) + ' ' + (box.h / 2 + u * view.cy) +
                       ') scale(' + u + ')');
    chart.style.setProperty('--px', (1 / u) + 'px');
    var ratio = u / fit.scale, marks = Math.min(1, ratio), level = 0;
    while (level + 1 < data.labelZooms.length && ratio >= data.labelZooms[level + 1]) ++level;
    if (marks === state.drawnMarks && level === state.drawnLevel) return;
    var inner = 'scale(' + (marks / u) + ')';
    planets.forEach(function (pl) { pl.inner.setAttribute('transform', inner); });
    ships.forEach(function (s) { s.inner.setAttribute('transform', inner); });
    if (level !== state.drawnLevel) placeNames(level);
    state.drawnMarks = marks;
    state.drawnLevel = level;
  }
  var anchors = ['start', 'middle', 'end'];
  function placeNames(level) {
    planets.forEach(function (pl) {
      var spot = pl.p[4][level];
      pl.label.classList.toggle('hidden', !spot);
      if (!spot) return;
      pl.label.setAttribute('x', spot[0]);
      pl.label.setAttribute('y', spot[1]);
      pl.label.setAttribute('text-anchor', anchors[spot[2]] || 'start');
    });
  }
  function fitView() {
    view.cx = (fit.minX + fit.maxX) / 2;
    view.cy = (fit.minY + fit.maxY) / 2;
    view.u = fitScale();
    applyView();
  }
  // Zooms by `factor` keeping the game point under (px, py) where it is.
  function zoomAt(factor, px, py) {
    var box = size();
    if (px === undefined) { px = box.w / 2; py = box.h / 2; }
    var gx = view.cx + (px - box.w / 2) / view.u, gy = view.cy - (py - box.h / 2) / view.u;
    view.u = clampScale(view.u * factor);
    view.cx = gx - (px - box.w / 2) / view.u;
    view.cy = gy + (py - box.h / 2) / view.u;
    applyView();
  }
  function panBy(dx, dy) { view.cx -= dx / view.u; view.cy += dy / view.u; applyView(); }
  // Shows the points: centred, and zoomed out if they do not fit.
  function showPoints(points) {
    if (!points.length) return;
    var xs = points.map(function (p) { return p.x; }), ys = points.map(function (p) { return p.y; });
    var minX = Math.min.apply(null, xs), maxX = Math.max.apply(null, xs);
    var minY = Math.min.apply(null, ys), maxY = Math.max.apply(null, ys);
    view.cx = (minX + maxX) / 2;
    view.cy = (minY + maxY) / 2;
    var box = size();
    var needed = 0.8 * Math.min(box.w / Math.max(100, maxX - minX), box.h / Math.max(100, maxY - minY));
    if (needed < view.u) view.u = clampScale(needed);
    applyView();
  }

  // --- search --------------------------------------------------------------------------
  // As the terminal's search: the ship's number, or a text inside its note or, for a slot
  // that holds a ship, inside its name, race or hull name; only A to Z fold to a to z.
  function fold(text) { return String(text).replace(/[A-Z]/g, function (c) { return c.toLowerCase(); }); }
  function matches(d, text) {
    if (!text) return false;
    if (/^[0-9]{1,3}$/.test(text) && Number(text) === d.n) return true;
    var needle = fold(text);
    if (fold(d.note).indexOf(needle) >= 0) return true;
    if (!d.shows) return false;
    return [d.name, d.raceName, d.hull].some(function (t) { return fold(t).indexOf(needle) >= 0; });
  }
  function markMatches() {
    ships.forEach(function (s) {
      s.g.classList.toggle('match', state.matches.indexOf(s) >= 0);
      s.g.classList.toggle('chosen', s.d.n === state.chosen);
    });
  }
  function runSearch(centre) {
    var text = byId('search').value;
    state.matches = ships.filter(function (s) { return matches(s.d, text); });
    state.matchAt = -1;
    var list = byId('matches');
    clear(list);
    state.matches.forEach(function (s) {
      var item = htmlElement('li', null, list);
      var button = htmlElement('button', s.d.n + ' ' + s.d.name, item);
      button.type = 'button';
      button.setAttribute('data-ship', s.d.n);
      button.addEventListener('click', function () { selectShip(s.d.n, true); });
    });
    byId('search-result').textContent = !text ? '' : state.matches.length === 0 ? 'No ship matches'
      : state.matches.length === 1 ? '1 ship matches' : state.matches.length + ' ships match';
    markMatches();
    if (centre) {
      showPoints(state.matches.filter(function (s) { return s.visible; }).map(function (s) { return s.at; }));
    }
  }
  function nextMatch() {
    if (!state.matches.length) return;
    state.matchAt = (state.matchAt + 1) % state.matches.length;
    selectShip(state.matches[state.matchAt].d.n, true);
  }

  // --- the ship's panel ----------------------------------------------------------------
  function tableRow(table, field, head, value) {
    var row = htmlElement('tr', null, table);
    row.setAttribute('data-field', field);
    htmlElement('th', head, row);
    htmlElement('td', value, row);
  }
  function planetName(number) {
    var p = data.planets.find(function (q) { return q[0] === number; });
    return p ? p[3] : '';
  }
  function showPanel(d) {
    var panel = byId('panel');
    clear(panel);
    panel.classList.remove('hidden');
    var close = htmlElement('button', 'Close', panel, 'close');
    close.type = 'button';
    close.addEventListener('click', closePanel);
    var title = htmlElement('h2', 'Ship ' + d.n + ': ' + d.name, panel);
    title.setAttribute('data-field', 'title');
    var table = htmlElement('table', null, panel, 'fields');
    tableRow(table, 'race', 'Race', d.raceName);
    tableRow(table, 'hull', 'Hull', d.hull);
    tableRow(table, 'mass', 'Mass of ship', d.mass);
    tableRow(table, 'position', 'Located at', d.x + ',' + d.y);
    tableRow(table, 'planet', 'Planet there', d.planet);
    tableRow(table, 'data', 'Data', d.current ? 'Data is current' : 'Data is stale');
    tableRow(table, 'heading', 'Heading', (d.heading === null ? '???' : d.heading) + ' warp ' + d.warp);
    figureNames.forEach(function (name, i) {
      tableRow(table, 'figure' + i, name, d.figures ? d.figures[i] : '?');
    });
    tableRow(table, 'note', 'Note', d.note);
    if (typeof d.relation === 'string') tableRow(table, 'relation', 'Relation', d.relation);
    if (d.threat) tableRow(table, 'threat', 'Nearest own ship', d.threat[0] + ', ' + d.threat[1] + ' away');
    htmlElement('h2', 'Track', panel);
    var track = trackPoints(d.track || [], latest);
    if (!track.length) {
      htmlElement('p', 'No recorded sighting', panel);
    } else {
      var t = htmlElement('table', null, panel, 'track');
      var head = htmlElement('tr', null, t);
      ['Turn', 'Position', 'Moved'].forEach(function (h) { htmlElement('th', h, head); });
      track.forEach(function (p, i) {
        var row = htmlElement('tr', null, t);
        var before = i > 0 ? track[i - 1] : null;
        htmlElement('td', p[0], row);
        htmlElement('td', p[1] + ',' + p[2], row);
        htmlElement('td', before ? Math.hypot(p[1] - before[1], p[2] - before[2]).toFixed(1) : '-', row);
      });
    }
    htmlElement('h2', 'Planets one jump away', panel);
    var near = htmlElement('ul', null, panel, 'near');
    if (!d.near.length) htmlElement('li', 'none', near);
    d.near.forEach(function (n) { htmlElement('li', n + ' ' + planetName(n), near); });
  }
  function selectShip(n, centre) {
    var s = shipByNumber[n];
    if (!s) return;
    state.chosen = n;
    showPanel(s.d);
    markMatches();
    if (centre && s.visible) { view.cx = s.at.x; view.cy = s.at.y; applyView(); }
  }
  function closePanel() {
    state.chosen = 0;
    byId('panel').classList.add('hidden');
    markMatches();
  }

  // --- input ---------------------------------------------------------------------------
  var drag = null;
  svg.addEventListener('pointerdown', function (e) {
    if (e.button !== 0) return;
    drag = { x: e.clientX, y: e.clientY, moved: false };
    svg.focus();
  });
  window.addEventListener('pointermove', function (e) {
    if (!drag) return;
    var dx = e.clientX - drag.x, dy = e.clientY - drag.y;
    if (!drag.moved && Math.abs(dx) + Math.abs(dy) < 4) return;
    drag.moved = true;
    svg.classList.add('dragging');
    drag.x = e.clientX;
    drag.y = e.clientY;
    panBy(dx, dy);
  });
  window.addEventListener('pointerup', function () {
    svg.classList.remove('dragging');
    setTimeout(function () { drag = null; }, 0);
  });
  svg.addEventListener('click', function (e) {
    if (drag && drag.moved) return;
    var g = e.target.closest ? e.target.closest('.ship') : null;
    if (g) selectShip(Number(g.getAttribute('data-ship')), false);
  });
  svg.addEventListener('wheel', function (e) {
    e.preventDefault();
    var r = svg.getBoundingClientRect();
    var lines = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 800 : 1;
    zoomAt(Math.exp(-e.deltaY * lines * 0.0015), e.clientX - r.left, e.clientY - r.top);
  }, { passive: false });
  document.addEventListener('keydown', function (e) {
    var target = e.target;
    var typing = target && (target.tagName === 'SELECT' ||
                            (target.tagName === 'INPUT' && target.type !== 'range' && target.type !== 'checkbox'));
    if (e.key === 'Escape') { closePanel(); return; }
    if (typing || e.ctrlKey || e.metaKey || e.altKey) return;
    // On the turn slider the arrow keys step the slider, not the view.
    if (target && target.type === 'range' && e.key.indexOf('Arrow') === 0) return;
    var step = 80, done = true;
    switch (e.key) {
      case '+': case '=': zoomAt(1.5); break;
      case '-': case '_': zoomAt(1 / 1.5); break;
      case 'ArrowLeft': panBy(step, 0); break;
      case 'ArrowRight': panBy(-step, 0); break;
      case 'ArrowUp': panBy(0, step); break;
      case 'ArrowDown': panBy(0, -step); break;
      case '[': setTurnIndex(state.turnIndex - 1); break;
      case ']': setTurnIndex(state.turnIndex + 1); break;
      default: done = false;
    }
    if (done) e.preventDefault();
  });
  byId('fit').addEventListener('click', fitView);
  byId('zoom-in').addEventListener('click', function () { zoomAt(1.5); });
  byId('zoom-out').addEventListener('click', function () { zoomAt(1 / 1.5); });
  var slider = byId('turn');
  slider.max = String(Math.max(0, turns.length - 1));
  slider.value = String(Math.max(0, state.turnIndex));
  slider.disabled = turns.length < 2;
  slider.addEventListener('input', function () { setTurnIndex(Number(slider.value)); });
  ['race-filter', 'side-filter', 'seen-filter', 'threat-filter', 'contact-filter', 'relation-filter']
    .forEach(function (id) { byId(id).addEventListener('change', render); });
  var search = byId('search');
  search.addEventListener('input', function () { runSearch(true); });
  search.addEventListener('keydown', function (e) {
    if (e.key === 'Enter') { e.preventDefault(); nextMatch(); }
  });
  window.addEventListener('resize', applyView);

  byId('map-title').textContent = data.title ? 'Vexlor: ' + data.title : 'Vexlor star map';
  render();
  fitView();
  document.documentElement.setAttribute('data-ready', String(Math.round(performance.now())));
})();
)js";

}  // namespace vexlor
