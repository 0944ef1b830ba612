// What guards the book and the files beside it on the real program: one Vexlor per book,
// books that are there but cannot be read, links in place of the book and of the
// outputs, a very long game directory path, a read-only game directory, and the
// temporary files that killed runs leave behind.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

#include "scenario.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

namespace fs = std::filesystem;
using vexlor::testing::list_dir;

constexpr std::size_t book_bytes = 50000;

// A book of an earlier run: every byte set, so any change shows.
std::string earlier_book() {
    std::string b(book_bytes, '\0');
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>(i * 7 + 3);
    return b;
}

// The smallest game: an empty hull catalogue in `host` and race 5's empty turn files in
// `game`.
void write_empty_game(const fs::path& host, const fs::path& game) {
    write_file(host / "hullspec.dat");
    for (const char* name : {"target5.dat", "ship5.dat", "shipxy5.dat"}) write_file(game / name);
}

// Starts the program on `game`, waits for its first screen and quits with Escape.
std::optional<Exit> run_and_quit(const fs::path& host, const std::string& game, bool ordinary_user = false) {
    Launch launch = vexlor(host, {game, "5"});
    launch.ordinary_user = ordinary_user;
    Terminal t(launch);
    if (!t.settle() || !t.running()) return t.wait_exit();
    t.send_key(Key::escape);
    return t.wait_exit();
}

// Lets the ordinary user of the tests into `dir` and everything in it.
void open_to_everyone(const fs::path& dir) {
    for (fs::path p = dir; !p.empty() && p != p.root_path(); p = p.parent_path()) chmod(p.c_str(), 0777);
    for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (!item.is_symlink()) chmod(item.path().c_str(), item.is_directory() ? 0777 : 0666);
    }
}

TEST(OneVexlorPerBook, ASecondStartIsRefusedWhileTheFirstRuns) {
    TempDir dir;
    const fs::path host = dir.path();
    write_empty_game(host, host / "game");
    write_file(host / "game/vexlor.dbf", earlier_book());
    Terminal first(vexlor(host, {"game", "5"}));
    ASSERT_TRUE(first.settle()) << first.dump();
    ASSERT_TRUE(first.running()) << first.output();

    Terminal second(vexlor(host, {"game", "5"}));
    const std::optional<Exit> refused = second.wait_exit();
    ASSERT_TRUE(refused) << second.dump();
    EXPECT_EQ(refused->code, 1) << describe(refused);
    const std::string book = fs::canonical(host / "game").string() + "/vexlor.dbf";
    EXPECT_EQ(second.output(), through_tty("vexlor: " + book + " is in use by another Vexlor (process " +
                                           std::to_string(first.pid()) + ")\n"));
    EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == earlier_book()) << "the second start touched the book";
    // The history is the first start's: the refused one wrote nothing.
    EXPECT_EQ(list_dir((host / "game").string()),
              (std::vector<std::string>{"ship5.dat", "shipxy5.dat", "target5.dat", "vexlor.dbf", "vexlor.hst"}));

    first.send_key(Key::escape);
    const std::optional<Exit> ended = first.wait_exit();
    ASSERT_TRUE(ended) << first.dump();
    EXPECT_EQ(ended->code, 0) << describe(ended);
    const std::optional<Exit> after = run_and_quit(host, "game");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->code, 0) << "a start after the first ended: " << describe(after);
}

TEST(OneVexlorPerBook, AKilledRunLeavesNoLockBehind) {
    TempDir dir;
    const fs::path host = dir.path();
    write_empty_game(host, host / "game");
    Terminal first(vexlor(host, {"game", "5"}));
    ASSERT_TRUE(first.settle()) << first.dump();
    first.signal(SIGKILL);
    const std::optional<Exit> killed = first.wait_exit();
    ASSERT_TRUE(killed);
    EXPECT_EQ(killed->signal, SIGKILL);

    const std::optional<Exit> after = run_and_quit(host, "game");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->code, 0) << describe(after);
    EXPECT_EQ(file_bytes(host / "game/vexlor.dbf").size(), book_bytes);
}

// Two game directories that reach one book file, the second through a link: the lock of
// the book file keeps the second start out although its directory is not in use.
struct SharedBook {
    const char* name;
    const char* first;  // the game directory the first run is started on
};

const SharedBook shared_books[] = {
    {"BothThroughLinks", "game1"},
    {"FirstOnTheBooksOwnDirectory", "kept"},
};

class OneBookFile : public testing::TestWithParam<SharedBook> {};

TEST_P(OneBookFile, ReachedThroughALinkIsRefusedWhileARunHoldsIt) {
    TempDir dir;
    const fs::path host = dir.path();
    for (const char* game : {"game1", "game2", "kept"}) write_empty_game(host, host / game);
    write_file(host / "kept/vexlor.dbf", earlier_book());
    fs::create_symlink("../kept/vexlor.dbf", host / "game1/vexlor.dbf");
    fs::create_symlink("../kept/vexlor.dbf", host / "game2/vexlor.dbf");
    Terminal first(vexlor(host, {GetParam().first, "5"}));
    ASSERT_TRUE(first.settle()) << first.dump();
    ASSERT_TRUE(first.running()) << first.output();

    Terminal second(vexlor(host, {"game2", "5"}));
    const std::optional<Exit> refused = second.wait_exit();
    ASSERT_TRUE(refused) << second.dump();
    EXPECT_EQ(refused->code, 1) << describe(refused);
    const std::string book = fs::canonical(host / "game2").string() + "/vexlor.dbf";
    EXPECT_EQ(second.output(), through_tty("vexlor: " + book + " is in use by another Vexlor (process " +
                                           std::to_string(first.pid()) + ")\n"));
    EXPECT_TRUE(file_bytes(host / "kept/vexlor.dbf") == earlier_book()) << "the second start touched the book";

    first.send_key(Key::escape);
    const std::optional<Exit> ended = first.wait_exit();
    ASSERT_TRUE(ended) << first.dump();
    EXPECT_EQ(ended->code, 0) << describe(ended);
    const std::optional<Exit> after = run_and_quit(host, "game2");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->code, 0) << "a start after the first ended: " << describe(after);
}

INSTANTIATE_TEST_SUITE_P(Vexlor, OneBookFile, testing::ValuesIn(shared_books), vexlor::testing::case_name);

// A game directory whose name holds control bytes, the UTF-8 form of a C1 control and a
// raw 8-bit CSI (0x9B): the messages that name it show each of them as "?", so the name
// cannot drive the terminal, in a UTF-8 locale and in the C locale alike.
struct ControlledName {
    const char* name;
    bool second_start;  // refused by the lock (standard error) rather than at reading (standard output)
    const char* lang;
    const char* shown;  // the directory's name in the message
};

const ControlledName controlled_names[] = {
    {"BookThatCannotBeRead", false, "C.UTF-8", "g?]2;x??me?2J"},
    {"LockRefusal", true, "C.UTF-8", "g?]2;x??me?2J"},
    {"BookThatCannotBeReadInTheCLocale", false, "C", "g?]2;x???me?2J"},
    {"LockRefusalInTheCLocale", true, "C", "g?]2;x???me?2J"},
};

class ControlBytesInTheGameDirectory : public testing::TestWithParam<ControlledName> {};

TEST_P(ControlBytesInTheGameDirectory, ReachTheTerminalAsQuestionMarks) {
    const ControlledName& c = GetParam();
    TempDir dir;
    const fs::path host = dir.path();
    const std::string game = "g\x1b]2;x\x07\xc2\x9bme\x9b" "2J";
    write_empty_game(host, host / game);
    std::optional<Terminal> first;
    if (c.second_start) {
        first.emplace(vexlor(host, {game, "5"}));
        ASSERT_TRUE(first->settle()) << first->dump();
    } else {
        fs::create_directory(host / game / "vexlor.dbf");
    }
    Launch launch = vexlor(host, {game, "5"});
    launch.env = {std::string("LANG=") + c.lang};
    Terminal t(launch);
    const std::optional<Exit> exit = t.wait_exit();
    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 1) << describe(exit);
    const std::string out = t.output();
    EXPECT_NE(out.find(std::string(c.shown) + "/vexlor.dbf"), std::string::npos) << out;
    EXPECT_EQ(out.find_first_of("\x1b\x07"), std::string::npos) << out;
    for (const char byte : out) {
        const auto value = static_cast<unsigned char>(byte);
        EXPECT_FALSE(value >= 0x80 && value <= 0x9F) << "byte " << int(value) << " in " << out;
    }
    if (first) first->send_key(Key::escape), first->wait_exit();
}

INSTANTIATE_TEST_SUITE_P(Vexlor, ControlBytesInTheGameDirectory, testing::ValuesIn(controlled_names),
                         vexlor::testing::case_name);

// Something other than a regular file where the book is looked for.
struct RefusedBook {
    const char* name;
    std::function<void(const fs::path& game, const fs::path& elsewhere)> make;
    const char* reason;
    bool ordinary_user = false;
};

void link_book_to(const fs::path& game, const fs::path& target) { fs::create_symlink(target, game / "vexlor.dbf"); }

const RefusedBook refused_books[] = {
    {"LinkToADirectory", [](auto& g, auto& e) { link_book_to(g, e); }, "not a regular file"},
    {"LinkToADevice", [](auto& g, auto&) { link_book_to(g, "/dev/null"); }, "not a regular file"},
    {"LinkToAPipe", [](auto& g, auto& e) { mkfifo((e / "pipe").c_str(), 0644), link_book_to(g, e / "pipe"); },
     "not a regular file"},
    {"LinkToNothing", [](auto& g, auto& e) { link_book_to(g, e / "gone.dbf"); }, "a symbolic link to nothing"},
    {"LinkToALinkToNothing",
     [](auto& g, auto& e) { fs::create_symlink(e / "gone.dbf", e / "hop"), link_book_to(g, e / "hop"); },
     "a symbolic link to nothing"},
    {"DirectoryInItsPlace", [](auto& g, auto&) { fs::create_directory(g / "vexlor.dbf"); }, "not a regular file"},
    {"PipeInItsPlace", [](auto& g, auto&) { mkfifo((g / "vexlor.dbf").c_str(), 0644); }, "not a regular file"},
    // Made unreadable once the directories are open to the ordinary user.
    {"Unreadable", [](auto& g, auto&) { write_file(g / "vexlor.dbf", earlier_book()); }, "Permission denied", true},
};

class BookRefusedAtStart : public testing::TestWithParam<RefusedBook> {};

TEST_P(BookRefusedAtStart, EndsWithStatus1NamingTheFileAndTouchesNothing) {
    const RefusedBook& c = GetParam();
    TempDir dir;
    const fs::path host = dir.path();
    write_empty_game(host, host / "game");
    fs::create_directory(host / "elsewhere");
    write_file(host / "elsewhere/keep", "kept");
    c.make(host / "game", host / "elsewhere");
    if (c.ordinary_user) {
        open_to_everyone(host);
        chmod((host / "game/vexlor.dbf").c_str(), 0);
    }
    const auto game_before = list_dir((host / "game").string());
    const auto elsewhere_before = list_dir((host / "elsewhere").string());

    Launch launch = vexlor(host, {"game", "5"});
    launch.ordinary_user = c.ordinary_user;
    Terminal t(launch);
    const std::optional<Exit> exit = t.wait_exit();

    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 1) << describe(exit);
    const std::string book = fs::canonical(host / "game").string() + "/vexlor.dbf";
    EXPECT_EQ(t.output(), through_tty("vexlor: cannot read " + book + ": " + c.reason + "\n"));
    EXPECT_EQ(list_dir((host / "game").string()), game_before);
    EXPECT_EQ(list_dir((host / "elsewhere").string()), elsewhere_before);
    EXPECT_EQ(file_bytes(host / "elsewhere/keep"), "kept");
    if (c.ordinary_user) chmod((host / "game/vexlor.dbf").c_str(), 0644);
    struct stat info {};
    if (stat((host / "game/vexlor.dbf").c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == earlier_book()) << "the book changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Vexlor, BookRefusedAtStart, testing::ValuesIn(refused_books),
                         vexlor::testing::case_name);

TEST(BookThroughALink, IsReadAndSavedWhereTheLinkLeadsAndTheLinkStays) {
    TempDir dir;
    const fs::path host = dir.path();
    write_empty_game(host, host / "game");
    write_file(host / "kept/book.dbf", earlier_book());
    fs::create_symlink("../kept/book.dbf", host / "game/vexlor.dbf");

    const std::optional<Exit> exit = run_and_quit(host, "game");

    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->code, 0) << describe(exit);
    EXPECT_TRUE(fs::is_symlink(host / "game/vexlor.dbf"));
    const std::string saved = file_bytes(host / "kept/book.dbf");
    ASSERT_EQ(saved.size(), book_bytes);
    EXPECT_EQ(saved.substr(40, 60), earlier_book().substr(40, 60)) << "the first note came through the link";
    EXPECT_EQ(list_dir((host / "kept").string()), std::vector<std::string>{"book.dbf"});
}

// The book's link pointed elsewhere while the session runs: the save goes to the file
// that was read and locked, and the link's new target is not touched.
TEST(BookThroughALink, SwappedDuringTheSessionTheSaveStillGoesToTheFileThatWasRead) {
    TempDir dir;
    const fs::path host = dir.path();
    write_empty_game(host, host / "game");
    write_file(host / "store/book.dbf", earlier_book());
    write_file(host / "other/unrelated.dbf", "unrelated");
    fs::create_symlink("../store/book.dbf", host / "game/vexlor.dbf");
    Terminal t(vexlor(host, {"game", "5"}));
    ASSERT_TRUE(t.settle()) << t.dump();
    t.type("n");
    t.type("typed before the swap\r");
    ASSERT_TRUE(t.settle());
    fs::remove(host / "game/vexlor.dbf");
    fs::create_symlink("../other/unrelated.dbf", host / "game/vexlor.dbf");
    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();

    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit) << t.output();
    const std::string saved = file_bytes(host / "store/book.dbf");
    ASSERT_EQ(saved.size(), book_bytes);
    EXPECT_EQ(saved.substr(40, 22), std::string("typed before the swap") + '\0');
    EXPECT_EQ(file_bytes(host / "other/unrelated.dbf"), "unrelated");
    EXPECT_EQ(fs::read_symlink(host / "game/vexlor.dbf"), "../other/unrelated.dbf");
    EXPECT_EQ(list_dir((host / "store").string()), std::vector<std::string>{"book.dbf"});
    EXPECT_EQ(list_dir((host / "other").string()), std::vector<std::string>{"unrelated.dbf"});
}

// Links of every kind where W writes its two files: each name becomes a regular file of
// its own, and what the link pointed at is left byte for byte.
TEST(OutputsOverLinks, ReplaceTheNameAndLeaveTheTargetAlone) {
    TempDir dir;
    const fs::path host = dir.path();
    ASSERT_TRUE(write_demo_game(host));
    const fs::path game = host / "game1";
    write_file(host / "elsewhere/precious.txt", "precious");
    fs::create_directory(host / "elsewhere/folder");
    struct Link {
        const char* output;
        fs::path target;
    };
    for (const auto& [outputs, what] : std::vector<std::pair<std::vector<Link>, const char*>>{
             {{{"vexlor.txt", host / "elsewhere/precious.txt"}, {"vexlor.svg", "/dev/null"}}, "file, device"},
             {{{"vexlor.txt", host / "elsewhere/folder"}, {"vexlor.svg", host / "elsewhere/none"}}, "dir, nothing"},
         }) {
        SCOPED_TRACE(what);
        for (const Link& link : outputs) {
            fs::remove(game / link.output);
            fs::create_symlink(link.target, game / link.output);
        }
        Terminal t(vexlor(host, {"game1", "5"}));
        ASSERT_TRUE(t.settle()) << t.dump();
        t.type("w");
        EXPECT_TRUE(t.wait_for("vexlor.txt, vexlor.svg")) << t.dump();
        t.press(Key::escape);
        t.press(Key::escape);
        ASSERT_TRUE(t.wait_exit());
        for (const Link& link : outputs) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game / link.output))) << link.output;
        }
        EXPECT_EQ(file_bytes(host / "elsewhere/precious.txt"), "precious");
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(host / "elsewhere/folder")));
        EXPECT_TRUE(fs::is_empty(host / "elsewhere/folder"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(host / "elsewhere/none")));
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
}

// A game directory whose full path is longer than the system's limit on a path, reached
// through two links that are each short enough.
TEST(LongPath, TheBookIsReadAndSaved) {
    TempDir dir;
    const fs::path host = dir.path();
    const std::string part(200, 'd');
    fs::path deep = host / "long";
    fs::path first_half = "long";
    for (int i = 0; i < 11; ++i) deep /= part, first_half /= part;
    fs::path second_half;
    for (int i = 0; i < 11; ++i) deep /= part, second_half /= part;
    std::error_code made;
    // Made through the shorter relative halves: the whole path is too long for the system.
    fs::create_directories(host / first_half, made);
    ASSERT_FALSE(made) << made.message();
    fs::create_symlink(first_half, host / "g1");
    ASSERT_EQ(chdir((host / "g1").c_str()), 0);
    fs::create_directories(second_half, made);
    fs::create_symlink(second_half, "g2");
    write_empty_game(host, "g2");
    write_file("g2/vexlor.dbf", earlier_book());
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_GT(deep.string().size(), static_cast<std::size_t>(PATH_MAX));

    const std::optional<Exit> exit = run_and_quit(host, "g1/g2");

    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->code, 0) << describe(exit);
    const std::string saved = file_bytes(host / "g1/g2/vexlor.dbf");
    ASSERT_EQ(saved.size(), book_bytes);
    EXPECT_EQ(saved.substr(40, 60), earlier_book().substr(40, 60)) << "the book was read, not taken as empty";
}

// As an ordinary user, where the directory's permissions are what refuse a new file.
TEST(ReadOnlyGameDirectory, AWritableBookIsRewrittenInPlaceAndAReadOnlyOneIsNot) {
    for (const bool book_writable : {true, false}) {
        SCOPED_TRACE(book_writable ? "writable book" : "read-only book");
        TempDir dir;
        const fs::path host = dir.path();
        write_empty_game(host, host / "game");
        write_file(host / "game/vexlor.dbf", earlier_book());
        open_to_everyone(host);
        chmod((host / "game/vexlor.dbf").c_str(), book_writable ? 0666 : 0444);
        chmod((host / "game").c_str(), 0555);
        Launch launch = vexlor(host, {"game", "5"});
        launch.ordinary_user = true;
        Terminal t(launch);
        ASSERT_TRUE(t.settle()) << t.dump();
        const bool warned = t.screen().contains("This book cannot be saved: read-only book. Notes typed now will be lost.");
        EXPECT_EQ(warned, !book_writable) << t.dump();
        if (warned) t.press(Key::down);
        t.type("n");
        t.type("typed in a read-only directory\r");
        t.send_key(Key::escape);
        const std::optional<Exit> exit = t.wait_exit();
        chmod((host / "game").c_str(), 0755);

        ASSERT_TRUE(exit) << t.dump();
        const std::string saved = file_bytes(host / "game/vexlor.dbf");
        EXPECT_EQ(list_dir((host / "game").string()),
                  (std::vector<std::string>{"ship5.dat", "shipxy5.dat", "target5.dat", "vexlor.dbf"}));
        if (book_writable) {
            EXPECT_EQ(exit->code, 0) << describe(exit) << t.output();
            ASSERT_EQ(saved.size(), book_bytes);
            EXPECT_EQ(saved.substr(40, 31), std::string("typed in a read-only directory") + '\0');
        } else {
            EXPECT_EQ(exit->code, 1) << describe(exit);
            EXPECT_TRUE(t.output().ends_with("Error Writing Data file")) << t.output();
            EXPECT_TRUE(saved == earlier_book()) << "a read-only book must stay as it was";
        }
    }
}

// Temporary files of killed saves are removed at the next start, in the game directory
// and beside the book's own file when the book is a link into another directory; files
// that merely look like temporary names, the user's own, are left alone.
struct LeftoverCase {
    const char* name;
    bool book_elsewhere;  // the book a link to ../store/book.dbf
};

const LeftoverCase leftover_cases[] = {
    {"BookInTheGameDirectory", false},
    {"BookALinkIntoAnotherDirectory", true},
};

class Leftovers : public testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftovers, OurOwnTemporaryFilesAreRemovedAtStartAndNothingElse) {
    TempDir dir;
    const fs::path host = dir.path();
    write_empty_game(host, host / "game");
    const std::vector<std::string> ours = {".vexlor-tmp-Ab3xY9Ab3xY9Ab3x", ".vexlor-tmp-0000000000000000"};
    const std::vector<std::string> others = {
        "notes.txt.new-Ab3xY9",  "vexlor.dbf.new-keep",         "vexlor.dbf.new-Ab3xY9x", "vexlor.dbf.old",
        "vexlor.dbf.new-backup", "vexlor.my notes.new-Jan024",  "vexlor.dbf.new-Ab3xY9",  ".vexlor-tmp-short",
        ".vexlor-tmp-Ab3xY9Ab3xY9Ab3xY"};
    std::vector<fs::path> places = {host / "game"};
    if (GetParam().book_elsewhere) {
        write_file(host / "store/book.dbf", earlier_book());
        fs::create_symlink("../store/book.dbf", host / "game/vexlor.dbf");
        places.push_back(host / "store");
    }
    for (const fs::path& place : places) {
        for (const std::string& name : ours) write_file(place / name, std::string(50000, 'x'));
        for (const std::string& name : others) write_file(place / name, "someone else's");
        fs::create_directory(place / ".vexlor-tmp-Dir0Dir0Dir0Dir0");  // not a file: left alone
    }
    // One of the right form that another user owns is not this user's save: left alone.
    const bool other_owner = geteuid() == 0;
    if (other_owner) {
        write_file(host / "game/.vexlor-tmp-OtherUserOther01", "another user's");
        ASSERT_EQ(chown((host / "game/.vexlor-tmp-OtherUserOther01").c_str(), 4321, 4321), 0);
    }

    const std::optional<Exit> exit = run_and_quit(host, "game");

    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->code, 0) << describe(exit);
    std::vector<std::string> in_game = others;
    for (const char* name : {"ship5.dat", "shipxy5.dat", "target5.dat", "vexlor.dbf", "vexlor.hst",
                             ".vexlor-tmp-Dir0Dir0Dir0Dir0"})
        in_game.push_back(name);
    if (other_owner) in_game.push_back(".vexlor-tmp-OtherUserOther01");
    std::sort(in_game.begin(), in_game.end());
    EXPECT_EQ(list_dir((host / "game").string()), in_game);
    if (GetParam().book_elsewhere) {
        std::vector<std::string> in_store = others;
        for (const char* name : {"book.dbf", ".vexlor-tmp-Dir0Dir0Dir0Dir0"}) in_store.push_back(name);
        std::sort(in_store.begin(), in_store.end());
        EXPECT_EQ(list_dir((host / "store").string()), in_store);
    }
    for (const fs::path& place : places) {
        for (const std::string& name : others) EXPECT_EQ(file_bytes(place / name), "someone else's") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Vexlor, Leftovers, testing::ValuesIn(leftover_cases), vexlor::testing::case_name);

// Waits, at most `bound`, for a file to be created in the directory that `watch` (an
// inotify descriptor) watches.
bool file_created(int watch, std::chrono::milliseconds bound) {
    pollfd fd{watch, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(bound.count())) <= 0) return false;
    char events[4096];
    return read(watch, events, sizeof events) > 0;
}

// Killed with SIGKILL at moments around the save at Escape, most of them the moment its
// temporary file appears: the book is always whole (the old one or the new one), and
// the next start leaves no temporary file behind.
TEST(KilledDuringTheSave, TheBookIsWholeAndTheNextStartRemovesWhatWasLeft) {
    TempDir dir;
    const fs::path host = dir.path();
    write_empty_game(host, host / "game");
    write_file(host / "game/vexlor.dbf", earlier_book());
    const fs::path book = host / "game/vexlor.dbf";
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (host / "game").c_str(), IN_CREATE), 0);
    const auto leftovers = [&] {
        int count = 0;
        for (const std::string& name : list_dir((host / "game").string())) count += name.starts_with(".vexlor-tmp-");
        return count;
    };
    int rounds_with_leftovers = 0;
    for (int round = 0; round < 30; ++round) {
        rounds_with_leftovers += leftovers() > 0;
        Terminal t(vexlor(host, {"game", "5"}));
        ASSERT_TRUE(t.settle()) << t.dump();
        ASSERT_EQ(leftovers(), 0) << "round " << round << ": the start left a temporary file";
        while (file_created(watch, std::chrono::milliseconds(0))) {
        }
        t.send_key(Key::escape);
        if (round % 3 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(round * 40));
        } else {
            file_created(watch, std::chrono::milliseconds(1000));
        }
        t.signal(SIGKILL);
        ASSERT_TRUE(t.wait_exit());
        ASSERT_EQ(file_bytes(book).size(), book_bytes) << "round " << round;
    }
    close(watch);
    RecordProperty("rounds_with_leftovers", rounds_with_leftovers);
}

}  // namespace
}  // namespace e2e
