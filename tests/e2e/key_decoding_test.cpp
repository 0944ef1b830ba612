// What the terminal sends that is not one of the program's keys: Alt chords and escape
// sequences that curses does not know are read whole and dropped (a pop-up closes on
// them as on any key, nothing else happens), and a typed character that is no printable
// code page 437 glyph types nothing, though it may look like the glyph of a control code.

#include <gtest/gtest.h>

#include "screen_check.h"
#include "support/case_name.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

constexpr int ship5_line = 5;  // "Vexlor Pride": Enter opens its detail window
constexpr int note_offset = 40;  // of the note in a slot of the book file

struct Sent {
    const char* name;
    std::string bytes;
};


// Sequences that start with ESC and are not the Escape key.
const Sent sequences[] = {
    {"AltX", "\x1bx"},
    {"AltN", "\x1bN"},
    {"AltEnter", "\x1b\r"},
    {"AltEAcute", "\x1b\xc3\xa9"},
    {"UnknownKeyCsi25Tilde", "\x1b[25~"},
    {"FocusInCsiI", "\x1b[I"},
    {"CsiE", "\x1b[E"},
    {"Ss3Unknown", "\x1bOz"},
};

// Characters whose code page 437 form would be a control code, or that have none.
const Sent untypable[] = {
    {"LeftArrowGlyphOfEscape", "←"},
    {"NoteGlyphOfEnter", "♪"},
    {"InverseBulletGlyphOfBackspace", "◘"},
    {"HouseGlyphOf127", "⌂"},
    {"NoBreakSpaceGlyphOf255", "\u00a0"},
    {"Euro", "€"},
    {"InvalidUtf8Byte", "\xff"},
    {"CutUtf8Sequence", "\xc3"},
};

// The demo session with the bar on ship 5.
struct OnShip5 {
    DemoGame game;
    std::filesystem::path host = game.host();
    std::optional<DemoSession> t;

    OnShip5() {
        t.emplace(game);
        if (!t->opened()) ADD_FAILURE() << t->dump();
        t->press(Key::down, ship5_line - 1);
    }
    std::string note_in_book() const {
        const std::string book = file_bytes(host / "game1/vexlor.dbf");
        if (book.size() != 50000) return "(no book)";
        const std::size_t at = (ship5_line - 1) * 100 + note_offset;
        return book.substr(at, book.find('\0', at) - at);
    }
};

// The key did nothing: the screen is as before, the program runs, and the next key keeps
// its own meaning (Down moves the bar one line).
void expect_nothing_happened(Terminal& t, const ScreenImage& before) {
    ASSERT_TRUE(t.running()) << t.dump();
    EXPECT_EQ(differences(before, image_of(t)), "") << t.dump();
    t.press(Key::down);
    EXPECT_EQ(shared_attr(t, bar_left, row_of_line(ship5_line + 1), bar_width), 0x13) << t.dump();
}

class InTheBrowser : public testing::TestWithParam<Sent> {};

TEST_P(InTheBrowser, DoesNothing) {
    OnShip5 s;
    Terminal& t = *s.t;
    const ScreenImage before = image_of(t);
    t.type(GetParam().bytes);
    expect_nothing_happened(t, before);
    quit_with_escape(t);
}

INSTANTIATE_TEST_SUITE_P(Sequence, InTheBrowser, testing::ValuesIn(sequences), vexlor::testing::case_name);
INSTANTIATE_TEST_SUITE_P(Untypable, InTheBrowser, testing::ValuesIn(untypable), vexlor::testing::case_name);

class InANote : public testing::TestWithParam<Sent> {};

TEST_P(InANote, StoresNothing) {
    OnShip5 s;
    Terminal& t = *s.t;
    t.type("N");
    t.type("ab");
    t.type(GetParam().bytes);
    t.type("c");
    EXPECT_EQ(t.text(notes_col, notes_row, 4), "abc ") << t.dump();
    EXPECT_EQ(t.cursor().col, notes_col + 3);
    t.type("\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 4), "abc ") << t.dump();
    quit_with_escape(t);
    EXPECT_EQ(s.note_in_book(), "abc");
}

INSTANTIATE_TEST_SUITE_P(Sequence, InANote, testing::ValuesIn(sequences), vexlor::testing::case_name);
INSTANTIATE_TEST_SUITE_P(Untypable, InANote, testing::ValuesIn(untypable), vexlor::testing::case_name);

struct Typed {
    const char* name;
    std::string utf8;
    std::string stored;  // code page 437
};

class PrintableGlyph : public testing::TestWithParam<Typed> {};

TEST_P(PrintableGlyph, TypesItsCode) {
    OnShip5 s;
    Terminal& t = *s.t;
    t.type("N");
    t.type("a" + GetParam().utf8 + "b\r");
    EXPECT_EQ(t.text(notes_col, notes_row, 3), "a" + GetParam().utf8 + "b") << t.dump();
    quit_with_escape(t);
    EXPECT_EQ(s.note_in_book(), "a" + GetParam().stored + "b");
}

const Typed printable[] = {
    {"EAcute", "é", "\x82"},
    {"BoxCorner", "╛", "\xbe"},
    {"Pi", "π", "\xe3"},
    {"SmallSquare", "■", "\xfe"},
    {"Tilde", "~", "~"},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, PrintableGlyph, testing::ValuesIn(printable),
                         vexlor::testing::case_name);

// A sequence closes a pop-up like any key and does nothing else.
struct PopupCase {
    const char* name;
    Key opens;
    std::string bytes;
};

class InAPopup : public testing::TestWithParam<PopupCase> {};

TEST_P(InAPopup, ClosesItAndDoesNothingElse) {
    OnShip5 s;
    Terminal& t = *s.t;
    const ScreenImage before = image_of(t);
    t.press(GetParam().opens);
    ASSERT_NE(differences(before, image_of(t)), "") << "the pop-up did not open\n" << t.dump();
    t.type(GetParam().bytes);
    expect_nothing_happened(t, before);
    quit_with_escape(t);
}

const PopupCase popup_cases[] = {
    {"HelpAltX", Key::f1, "\x1bx"},
    {"HelpAltN", Key::f1, "\x1bN"},
    {"HelpCsi25Tilde", Key::f1, "\x1b[25~"},
    {"HelpFocusIn", Key::f1, "\x1b[I"},
    {"DetailsAltX", Key::enter, "\x1bx"},
    {"DetailsAltN", Key::enter, "\x1bN"},
    {"DetailsCsi25Tilde", Key::enter, "\x1b[25~"},
    {"DetailsFocusIn", Key::enter, "\x1b[I"},
};

INSTANTIATE_TEST_SUITE_P(Vexlor, InAPopup, testing::ValuesIn(popup_cases),
                         vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
