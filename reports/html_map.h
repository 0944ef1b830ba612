#pragma once
// vexlor.html: the star map as one self-contained page for a browser, to zoom, pan and
// step through the recorded turns, with filters, a search and a panel per ship. Inline
// style and script only, allowed by their digests in a Content-Security-Policy that
// forbids every other source, so the page loads nothing from the network or the disk.

#include <string>

namespace vexlor {

class Book;
struct History;
struct PlanetTable;

// The page of the known universe: the star map's planets, ships, tracks and course lines
// (the same fitting, colours and marks as vexlor.svg), each ship with what the detail
// window shows, its note, its track through `history` and the planets within one jump.
// Every text from the files travels as JSON inside a data element, escaped so that it
// cannot end the element, and the script puts it into the page as text only.
std::string html_map_page(const Book& book, const PlanetTable& planets, const History& history);

// The page's script and style as the page carries them (their digests are in its policy).
extern const char* const html_map_script;
extern const char* const html_map_style;

}  // namespace vexlor
