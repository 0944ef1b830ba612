#pragma once
// Reading the star map picture back in tests: an XML parse of the document with XPath
// queries (prefix "s" for the SVG namespace), and the pixels of a rendered PNG.

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vexlor::testing {

class SvgDoc {
public:
    // Parses `text` without network access; well_formed() tells whether it parsed cleanly.
    explicit SvgDoc(const std::string& text);
    ~SvgDoc();
    SvgDoc(const SvgDoc&) = delete;
    SvgDoc& operator=(const SvgDoc&) = delete;

    bool well_formed() const { return well_formed_; }
    xmlNodePtr root() const;
    // The element nodes that `xpath` selects, in document order.
    std::vector<xmlNodePtr> all(const std::string& xpath) const;

private:
    xmlDocPtr doc_ = nullptr;
    xmlXPathContextPtr xpath_ = nullptr;
    bool well_formed_ = false;
};

// An attribute's value ("" when absent), an element's text content, its tag name.
std::string attr(xmlNodePtr node, const char* name);
std::string text(xmlNodePtr node);
std::string tag(xmlNodePtr node);

// XPath test that an element's class list holds `word`.
std::string has_class(const std::string& word);

struct Point {
    double x = 0, y = 0;
};

// The star chart's "translate(a b) scale(s)": where a chart point lands on the page
// (the chart's y grows upwards, the page's downwards).
struct ChartTransform {
    double a = 0, b = 0, s = 0;
    Point pixel(double x, double y) const { return {a + s * x, b - s * y}; }
};
// The transform of the document's one chart group; all zero when there is not exactly one.
ChartTransform chart_transform(const SvgDoc& doc);

struct Rgb {
    int r = 0, g = 0, b = 0;
};
Rgb rgb_of(const std::string& hex);  // "#rrggbb"

// A decoded PNG, RGB.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> bytes;
    Rgb at(int x, int y) const;
};
// Reads `path`; an empty picture when it is no PNG.
Picture read_png(const std::string& path);

}  // namespace vexlor::testing
