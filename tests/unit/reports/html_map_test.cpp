// vexlor.html as written: the digests its policy allows, the escaping of every text from
// the files, and the data the page's script draws from. What the page does with it in a
// browser is tests/browser/html_map_test.py's.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/history.h"
#include "book/planets.h"
#include "reports/html_map.h"
#include "reports/json_text.h"
#include "reports/sha256.h"
#include "reports/star_map_layout.h"
#include "support/demo_tracks.h"

namespace vexlor {
namespace {

// Tests the digest, base64 and JSON quoting helpers against fixed answers first, then the page
// text that html_map_page returns. The page tests each build a fresh SmallGame and cut pieces out
// of the page with between and count, so they depend on the exact spelling of tags and keys. The
// policy test recomputes its digests with csp_hash_source, which makes the fixed answers above it
// the independent check. SmallGame starts with an empty history, so a test that wants tracks calls
// record before making the page. The last test uses the demo game instead and compares label
// placement with the SVG map.
std::string hex(const Sha256Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    // The high half of the byte goes first: 0xe3 gives 'e' from 14, then '3'.
    for (std::uint8_t b : digest) out += std::string{digits[b >> 4], digits[b & 15]};
    return out;
}

struct DigestCase {
    std::string text;
    const char* digest;
};

// Lengths around the block's 64 bytes and the 56 that leave room for the length.
TEST(Sha256, GivesTheKnownDigests) {
    // Padding adds one marker byte and an 8-byte length. So 55 bytes fill one block exactly (55 +
    // 9 = 64), 56 spill into a second, and 119 fill two (119 + 9 = 128).
    const DigestCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Only the length is printed on failure, which names the case without dumping a million
    // letters.
    for (const DigestCase& c : cases) EXPECT_EQ(hex(sha256(c.text)), c.digest) << c.text.size() << " bytes";
}

// One byte left over gives "==", two give "=". The last case has bytes above 0x7f: ff fe splits
// into the six-bit values 63, 63 and 56, which are '/', '/' and '4'.
TEST(Sha256, Base64HasTheRfcsPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(base64(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), expected) << bytes;
    }
    // The single quotes belong to the policy's source syntax. A digest of 32 bytes becomes 44
    // characters, the last one "=".
    EXPECT_EQ(csp_hash_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

TEST(JsonText, EscapesWhatCouldEndTheElementOrTheString) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"</script><script>", "\"\\u003c/script\\u003e\\u003cscript\\u003e\""},
        {"<!--", "\"\\u003c!--\""},
        {"a&b", "\"a\\u0026b\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {std::string("\x1b[2J\n\t\x7f", 7), "\"\\u001b[2J\\u000a\\u0009\\u007f\""},
        {"\u2028\u2029", "\"\\u2028\\u2029\""},
        {"\u00e9\u263a", "\"\u00e9\u263a\""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(json::quoted(text), expected) << text;
    // Code page 437 from a file: its control codes are glyphs, its high bytes letters.
    EXPECT_EQ(json::file_text(std::string("\x01<\x82", 3)), "\"\u263a\\u003c\u00e9\"");
}

// The text between `open` and the next `close` after it, or "" when there is none.
std::string between(const std::string& page, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    const std::size_t start = page.find(open, from);
    if (start == std::string::npos) return "";
    // The search starts past `open`, because `open` may itself contain `close`: the policy's
    // opening text ends with the same quote that closes it.
    const std::size_t end = page.find(close, start + open.size());
    // In "<a>xy</a>" the tag is at 0 and its close at 5, so the length is 5 - 0 - 3 = 2.
    return end == std::string::npos ? "" : page.substr(start + open.size(), end - start - open.size());
}

std::size_t count(const std::string& page, const std::string& what) {
    std::size_t n = 0;
    // Stepping by one character counts overlapping matches as well: "aa" is found twice in "aaa".
    for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
}

// Two planets, an own ship and a sighted one whose name, note and planet are hostile.
struct SmallGame {
    std::unique_ptr<Book> book = std::make_unique<Book>(no_files);
    PlanetTable planets;
    History history;

    SmallGame() {
        planets.planet[0] = {1000, 1000, "</script><b>"};
        planets.planet[1] = {1050, 1040, "Quiet"};
        planets.count = 2;
        // The player is race 5, the owner of ship 1; ship 7 belongs to race 3 and so counts as
        // foreign.
        book->race = 5;
        ship_entry& own = book->entry[0];
        // This assignment replaces the whole entry, so the name has to be copied in afterwards.
        // Ship n sits in slot n - 1.
        own = {.id = 1, .x = 1000, .y = 1000, .heading = -1, .mass = 90, .owner = 5, .seen = 1, .current = 1};
        std::strcpy(own.name, "Home");
        ship_entry& other = book->entry[6];
        other = {.id = 7, .x = 1050, .y = 1040, .warp = 5, .heading = 90, .owner = 3, .seen = 1, .current = 1};
        // strcpy checks no length: the text and its terminator must fit the field.
        std::strcpy(other.name, "\"><img src=x>");
        std::strcpy(other.notes, "</script><script>alert(1)</script>");
    }
    void record(int turn, std::int16_t x) {
        // Taken before the push, so it is the index of the sighting about to be added: 0 for the
        // first call, 1 for the second. Slot 6 is ship 7.
        const std::size_t first = history.sightings.size();
        history.sightings.push_back({.turn = static_cast<std::int16_t>(turn), .slot = 6, .x = x, .y = 1040});
        history.turns.push_back({static_cast<std::int16_t>(turn), static_cast<TurnDigest>(turn), first, 1});
    }
};

TEST(HtmlMapPage, AllowsItsOwnScriptAndStyleByTheirDigestsAndNothingElse) {
    SmallGame game;
    const std::string page = html_map_page(*game.book, game.planets, game.history);

    const std::string policy = between(page, "http-equiv=\"Content-Security-Policy\" content=\"", "\"");
    const std::string style = between(page, "<style>", "</style>");
    // The bare tag matches the code element only, since the data element's tag carries attributes.
    const std::string script = between(page, "<script>", "</script>");
    ASSERT_FALSE(style.empty());
    ASSERT_EQ(script, html_map_script);
    // A browser hashes the exact text between the tags, so a single added space or newline there
    // would make it refuse the script or style.
    EXPECT_EQ(policy, "default-src 'none'; script-src " + csp_hash_source(script) + "; style-src " +
                          csp_hash_source(style) + "; img-src 'none'; base-uri 'none'; form-action 'none'");
    // One element for the data and one for the code. The prefix has no ">" so that it matches
    // both.
    EXPECT_EQ(count(page, "<script"), 2u);
    EXPECT_EQ(count(page, "<style"), 1u);
    // Outside the data (where a name holds "src="), nothing names another file.
    const std::string data = between(page, "id=\"map-data\">", "</script>");
    std::string markup = page;
    // Escaping leaves "src=" in the ship's name as it is, so the counts below would find it if the
    // data stayed in.
    markup.erase(markup.find(data), data.size());
    EXPECT_EQ(count(markup, "src="), 0u);
    EXPECT_EQ(count(markup, "href="), 0u);
    EXPECT_EQ(count(markup, "url("), 0u);
    EXPECT_EQ(count(markup, " style="), 0u) << "the policy forbids style attributes";
    // The policy comes before anything it governs.
    EXPECT_LT(page.find("Content-Security-Policy"), page.find("<style>"));
}

TEST(HtmlMapPage, CarriesEveryTextFromTheFilesEscapedInsideItsDataElement) {
    SmallGame game;
    const std::string page = html_map_page(*game.book, game.planets, game.history);
    const std::string data = between(page, "<script type=\"application/json\" id=\"map-data\">", "</script>");
    ASSERT_FALSE(data.empty());
    // Stricter than looking for closing tags: without any "<" the data can open neither a tag nor
    // a comment.
    EXPECT_EQ(data.find('<'), std::string::npos);
    EXPECT_NE(data.find("\"name\":\"\\\"\\u003e\\u003cimg src=x\\u003e\""), std::string::npos);
    EXPECT_NE(data.find("\"note\":\"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""),
              std::string::npos);
    EXPECT_NE(data.find("[1,1000,1000,\"\\u003c/script\\u003e\\u003cb\\u003e\","), std::string::npos);
    // Outside the data element the page holds no text from the files.
    EXPECT_EQ(count(page, "<img"), 0u);
    // The page's own two. Unescaped, the planet's name would add one and the note two more.
    EXPECT_EQ(count(page, "</script>"), 2u);
}

TEST(HtmlMapPage, GivesEachShipTheBooksFieldsAndItsTrack) {
    SmallGame game;
    game.record(1, 1010);
    game.record(2, 1050);
    const std::string page = html_map_page(*game.book, game.planets, game.history);
    // Cuts at the first "}", which works while the ship's object holds arrays but no nested
    // object, and no text with a brace.
    const std::string ship = between(page, "{\"n\":7,", "}");
    EXPECT_NE(page.find("\"turns\":[1,2]"), std::string::npos);
    // Ship 7 is at 1050,1040 with warp 5 and heading 90, so its course ends 5 * 5 = 25 further
    // along x, at 1075. The threat's 64.03 is the distance to 1000,1000: the root of 50² + 40² =
    // 4100.
    for (const char* field :
         {"\"own\":false", "\"current\":true", "\"seen\":true", "\"race\":3", "\"heading\":90", "\"warp\":5",
          "\"planet\":\"Quiet\"", "\"near\":[1,2]", "\"course\":[1075,1040]", "\"relation\":\"enemy\"", "\"threat\":[1,64.03]",
          "\"track\":[1,1010,1040,2,1050,1040]"}) {
        EXPECT_NE(ship.find(field), std::string::npos) << field << " in " << ship;
    }
    const std::string own = between(page, "{\"n\":1,", "}");
    EXPECT_NE(own.find("\"own\":true"), std::string::npos) << own;
    // The book's heading of -1 is written as null, not as a number.
    EXPECT_NE(own.find("\"heading\":null"), std::string::npos) << own;
    EXPECT_EQ(own.find("\"threat\""), std::string::npos) << "an own ship is no threat";
    EXPECT_EQ(own.find("\"relation\""), std::string::npos) << "the player's race has no relation to itself";
}

TEST(HtmlMapPage, WithoutAHistoryHasNoTurnsAndNoTracks) {
    SmallGame game;
    const std::string page = html_map_page(*game.book, game.planets, game.history);
    EXPECT_NE(page.find("\"turns\":[]"), std::string::npos);
    // The key is left out altogether, whereas "turns" stays as an empty list.
    EXPECT_EQ(page.find("\"track\":"), std::string::npos);
}

// At zoom 1 the names go where vexlor.svg puts them; zoomed in, more find room.
TEST(HtmlMapPage, PlanetNamesFindMoreRoomAsTheZoomGrows) {
    const testing::DemoAfterThreeTurns demo = testing::demo_after_three_turns();
    auto named = [&](double zoom) {
        int n = 0;
        // A planet without room for its name has an empty label, so only the filled ones count.
        for (const auto& label : star_map_planet_labels(*demo.book, demo.planets, &demo.tracks, zoom)) n += label ? 1 : 0;
        return n;
    };
    // Built from the same book, planets and tracks as the labels, so the two counts can be
    // compared.
    const std::string svg = star_map_svg(*demo.book, demo.planets, &demo.tracks);
    EXPECT_EQ(named(1), static_cast<int>(count(svg, "<text class=\"planet-name\"")));
    EXPECT_GT(named(4), named(1));
    // Not strictly greater: the names may already have found their room at zoom 4.
    EXPECT_GE(named(32), named(4));
}

}  // namespace
}  // namespace vexlor
