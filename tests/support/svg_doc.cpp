/*
 * Parses an SVG text into a libxml2 tree for XPath queries, and decodes a PNG into packed RGB
 * bytes for looking up pixels. Helpers read attributes, text and colours, and find the chart's
 * transform. Failures give empty or zero results instead of exceptions, so tests check those.
 */
#include "support/svg_doc.h"

#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <png.h>

#include <cstdio>

namespace vexlor::testing {

SvgDoc::SvgDoc(const std::string& text) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) return;
    doc_ = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), "star-map.svg", nullptr,
                             XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    // An undeclared prefix can still yield a tree, so namespace errors are checked separately.
    well_formed_ = doc_ && ctxt->wellFormed && ctxt->nsWellFormed;
    xmlFreeParserCtxt(ctxt);
    if (!doc_) return;
    xpath_ = xmlXPathNewContext(doc_);
    // XPath 1.0 ignores the document's default namespace, so a query must say "s:g"; a bare "g"
    // finds no SVG element.
    xmlXPathRegisterNs(xpath_, BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
}

SvgDoc::~SvgDoc() {
    if (xpath_) xmlXPathFreeContext(xpath_);
    if (doc_) xmlFreeDoc(doc_);
}

xmlNodePtr SvgDoc::root() const { return doc_ ? xmlDocGetRootElement(doc_) : nullptr; }

// The nodes belong to the document and are valid only while this SvgDoc lives; freeing the result
// object leaves them intact.
std::vector<xmlNodePtr> SvgDoc::all(const std::string& xpath) const {
    std::vector<xmlNodePtr> nodes;
    if (!xpath_) return nodes;
    xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST xpath.c_str(), xpath_);
    if (!found) return nodes;
    if (found->nodesetval) {
        for (int i = 0; i < found->nodesetval->nodeNr; ++i) nodes.push_back(found->nodesetval->nodeTab[i]);
    }
    xmlXPathFreeObject(found);
    return nodes;
}

std::string attr(xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, BAD_CAST name);
    if (!value) return "";
    std::string s(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return s;
}

std::string text(xmlNodePtr node) {
    xmlChar* value = xmlNodeGetContent(node);
    if (!value) return "";
    std::string s(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return s;
}

std::string tag(xmlNodePtr node) { return reinterpret_cast<const char*>(node->name); }

// The added blanks make it match whole words: "chart" is found in "big chart" but not in
// "chart-axis".
std::string has_class(const std::string& word) {
    return "contains(concat(' ', normalize-space(@class), ' '), ' " + word + " ')";
}

ChartTransform chart_transform(const SvgDoc& doc) {
    ChartTransform t;
    const auto charts = doc.all("//s:g[" + has_class("chart") + "]");
    if (charts.size() == 1) {
        // Scanning stops at the first mismatch and leaves the later fields zero: "translate(5,6)"
        // sets only a.
        std::sscanf(attr(charts[0], "transform").c_str(), "translate(%lf %lf) scale(%lf)", &t.a, &t.b, &t.s);
    }
    return t;
}

Rgb rgb_of(const std::string& hex) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(hex.c_str(), "#%2x%2x%2x", &r, &g, &b);
    return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

Rgb Picture::at(int x, int y) const {
    // No real pixel has negative components, so a point outside can't pass for a colour.
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {bytes[i], bytes[i + 1], bytes[i + 2]};
}

Picture read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    // The format must be set before the buffer is sized, as PNG_IMAGE_SIZE depends on it.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return picture;
    // The size is set only after a full decode, so a failed one stays 0 by 0.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.bytes = std::move(bytes);
    return picture;
}

}  // namespace vexlor::testing
