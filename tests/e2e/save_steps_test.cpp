// The save at Escape on the real program, stopped or failed at each of its system calls
// (strace injects a delay, in which the program is killed, or an error), and under a
// file-size limit: the book is always the old one or the new one record by record, never
// shorter, and a failed save says "Error Writing Data file" and leaves the old book.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "scenario.h"
#include "support/case_name.h"
#include "support/run_program.h"

namespace e2e {
namespace {

using vexlor::testing::PrintTo;

namespace fs = std::filesystem;
using vexlor::testing::list_dir;

constexpr std::size_t book_bytes = 50000;

// A book of an earlier run with a record's worth of bytes after it, which the in-place
// rewrite must cut off: every byte set, so any change shows.
std::string earlier_book() {
    std::string b(book_bytes + 100, 'T');
    for (std::size_t i = 0; i < book_bytes; ++i) b[i] = static_cast<char>(i * 7 + 3);
    return b;
}

// The book the session saves: the earlier one with every record's turn flags cleared by
// the start's merge, the note of ship 1 typed over the start of the old one.
std::string saved_book(const std::string& note) {
    std::string b = earlier_book().substr(0, book_bytes);
    for (std::size_t at = 0; at < book_bytes; at += 100) b.replace(at + 14, 4, 4, '\0');
    b.replace(40, note.size() + 1, note + '\0');
    return b;
}

const std::string note = "typed before the save";

// What is wrong with `now` as a book left by a save from `old_book` to `new_book`: too
// short, or a record that is neither the old one nor the new one; "" when nothing is.
std::string torn(const std::string& now, const std::string& old_book, const std::string& new_book) {
    if (now.size() < book_bytes) return "cut to " + std::to_string(now.size()) + " bytes";
    if (now.size() < old_book.size() && now != new_book) return "shorter than the old book and not the new one";
    for (std::size_t at = 0; at < book_bytes; at += 100) {
        const std::string record = now.substr(at, 100);
        if (record != old_book.substr(at, 100) && record != new_book.substr(at, 100))
            return "record " + std::to_string(at / 100) + " is neither";
    }
    return "";
}

void write_game(const fs::path& host) {
    write_file(host / "hullspec.dat");
    for (const char* name : {"target5.dat", "ship5.dat", "shipxy5.dat"}) write_file(host / "game" / name);
    write_file(host / "game/vexlor.dbf", earlier_book());
}

// Lets the ordinary user of the tests into `dir` and everything in it.
void open_to_everyone(const fs::path& dir) {
    for (fs::path p = dir; !p.empty() && p != p.root_path(); p = p.parent_path()) chmod(p.c_str(), 0777);
    for (const auto& item : fs::recursive_directory_iterator(dir)) chmod(item.path().c_str(), item.is_directory() ? 0777 : 0666);
}

// Why strace cannot be used here (tracing not permitted), or "".
std::string strace_unusable() {
    static const std::string why = [] {
        const auto result = vexlor::testing::run_program({VEXLOR_STRACE, "-o", "/dev/null", "true"}, "/");
        return result.status == 0 ? std::string() : "strace cannot trace here: " + result.err;
    }();
    return why;
}

// The process strace runs, once it has started it.
pid_t traced_child(pid_t strace) {
    for (int tries = 0; tries < 100; ++tries) {
        std::ifstream children("/proc/" + std::to_string(strace) + "/task/" + std::to_string(strace) + "/children");
        pid_t child = 0;
        if (children >> child && child > 0) return child;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// vexlor on the game under strace with `inject`, as the ordinary user. A sanitizer
// build's leak check cannot run under a tracer, so it is switched off there.
Launch traced(const fs::path& host, const std::string& inject) {
    Launch launch{.program = VEXLOR_STRACE,
                  .args = {"-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e", "inject=" + inject,
                           VEXLOR_BINARY, "game", "5"},
                  .dir = host.string()};
    launch.ordinary_user = true;
    return launch;
}

// A step of the in-place rewrite (the game directory lets no file be created; the book
// may be written) where the program is held and killed.
enum class Left { old_book, some_records_new, new_book_and_old_tail, new_book };

struct KillStep {
    const char* name;
    const char* inject;  // the delay strace puts before that call
    Left left;           // what the kill there leaves
};

constexpr const char* held = ":delay_enter=20000000";
const KillStep kill_steps[] = {
    {"BeforeTheFirstWrite", "pwrite64:when=1", Left::old_book},
    {"BetweenTwoWrites", "pwrite64:when=4", Left::some_records_new},
    {"BeforeTheFlush", "fsync:when=1", Left::new_book_and_old_tail},
    {"BeforeTheTrim", "ftruncate:when=1", Left::new_book_and_old_tail},
    {"AfterTheTrim", "fsync:when=2", Left::new_book},
};

std::string expected_book(Left left) {
    const std::string old_book = earlier_book(), new_book = saved_book(note);
    switch (left) {
        case Left::old_book: return old_book;
        // Three calls of 81 records (8,100 bytes) each made before the fourth is held.
        case Left::some_records_new: return new_book.substr(0, 3 * 8100) + old_book.substr(3 * 8100);
        case Left::new_book_and_old_tail: return new_book + old_book.substr(book_bytes);
        case Left::new_book: return new_book;
    }
    return "";
}

class KilledInPlace : public testing::TestWithParam<KillStep> {};

TEST_P(KilledInPlace, LeavesEachRecordOldOrNewAndTheBookNoShorter) {
    if (const std::string why = strace_unusable(); !why.empty()) GTEST_SKIP() << why;
    TempDir dir;
    const fs::path host = dir.path();
    write_game(host);
    open_to_everyone(host);
    chmod((host / "game").c_str(), 0555);
    Terminal t(traced(host, std::string(GetParam().inject) + held));
    // Under strace a start is slow, more so beside other tests: keys typed before the
    // page is up reach a terminal still in its line mode, where Enter is a line feed.
    ASSERT_TRUE(t.wait_for("Ship Notes", milliseconds{10000})) << t.dump();
    ASSERT_TRUE(t.settle(Settle{.bound = milliseconds{10000}})) << t.dump();
    t.type("n");
    t.type(note + "\r");
    t.send_key(Key::escape);
    // Held in the call for twenty seconds: well inside that, the kill comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const pid_t program = traced_child(t.pid());
    ASSERT_GT(program, 0);
    const std::string before_kill = file_bytes(host / "game/vexlor.dbf");
    kill(program, SIGKILL);
    t.signal(SIGKILL);  // strace too, which would sit out its delay
    t.wait_exit(milliseconds{5000});
    chmod((host / "game").c_str(), 0755);

    const std::string now = file_bytes(host / "game/vexlor.dbf");
    EXPECT_EQ(torn(now, earlier_book(), saved_book(note)), "");
    EXPECT_TRUE(now == before_kill) << "the program was not held where it should be";
    EXPECT_TRUE(now == expected_book(GetParam().left)) << "not what a kill at that step leaves";
    EXPECT_EQ(list_dir((host / "game").string()),
              (std::vector<std::string>{"ship5.dat", "shipxy5.dat", "target5.dat", "vexlor.dbf"}));
}

INSTANTIATE_TEST_SUITE_P(Vexlor, KilledInPlace, testing::ValuesIn(kill_steps), vexlor::testing::case_name);

// A call of the save that fails, through the real program: the save says so and the old
// book stays byte for byte, with nothing left beside it.
struct RefusedCall {
    const char* name;
    const char* inject;
    bool in_place;
};

const RefusedCall refused_calls[] = {
    {"RenameFails", "?rename,?renameat,?renameat2:error=EIO", false},
    {"FlushFails", "fsync:error=EIO", false},
    {"InPlaceFirstWriteFails", "pwrite64:error=ENOSPC", true},
};

class SaveCallRefused : public testing::TestWithParam<RefusedCall> {};

TEST_P(SaveCallRefused, SaysErrorWritingDataFileAndKeepsTheOldBook) {
    if (const std::string why = strace_unusable(); !why.empty()) GTEST_SKIP() << why;
    const RefusedCall& c = GetParam();
    TempDir dir;
    const fs::path host = dir.path();
    write_game(host);
    open_to_everyone(host);
    if (c.in_place) chmod((host / "game").c_str(), 0555);
    Terminal t(traced(host, c.inject));
    ASSERT_TRUE(t.wait_for("Ship Notes", milliseconds{10000})) << t.dump();
    ASSERT_TRUE(t.settle(Settle{.bound = milliseconds{10000}})) << t.dump();
    const auto before = list_dir((host / "game").string());
    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit(milliseconds{10000});
    chmod((host / "game").c_str(), 0755);

    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 1) << describe(exit);
    EXPECT_TRUE(t.output().ends_with("Error Writing Data file")) << t.output();
    EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == earlier_book()) << "the old book must stay byte for byte";
    EXPECT_EQ(list_dir((host / "game").string()), before) << "no temporary file left beside it";
}

INSTANTIATE_TEST_SUITE_P(Vexlor, SaveCallRefused, testing::ValuesIn(refused_calls), vexlor::testing::case_name);

// A file-size limit below the book's size (ulimit -f 40: 40,960 bytes): the save fails
// before a byte is written, whether by a new file or in place, and the program is not
// ended by SIGXFSZ.
class FileSizeLimit : public testing::TestWithParam<bool> {};

TEST_P(FileSizeLimit, FailsTheSaveWithTheBookIntact) {
    const bool in_place = GetParam();
    TempDir dir;
    const fs::path host = dir.path();
    write_game(host);
    open_to_everyone(host);
    if (in_place) chmod((host / "game").c_str(), 0555);
    Launch launch{.program = "/bin/sh",
                  .args = {"-c", std::string("ulimit -f 40 && exec ") + VEXLOR_BINARY + " game 5"},
                  .dir = host.string()};
    launch.ordinary_user = true;
    Terminal t(launch);
    ASSERT_TRUE(t.settle()) << t.dump();
    const auto before = list_dir((host / "game").string());
    t.type("n");
    t.type(note + "\r");
    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();
    chmod((host / "game").c_str(), 0755);

    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->signal, 0) << describe(exit);
    EXPECT_EQ(exit->code, 1) << describe(exit);
    EXPECT_TRUE(t.output().ends_with("Error Writing Data file")) << t.output();
    EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == earlier_book()) << "the old book must stay byte for byte";
    EXPECT_EQ(list_dir((host / "game").string()), before);
}

INSTANTIATE_TEST_SUITE_P(Vexlor, FileSizeLimit, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "InPlace" : "NewFile"; });

// SIGXFSZ, which the system sends to a write past the file-size limit, is ignored: the
// session goes on and Escape saves the book.
TEST(FileSizeSignal, IsIgnoredAndTheBookIsSaved) {
    TempDir dir;
    const fs::path host = dir.path();
    write_game(host);
    Terminal t(vexlor(host, {"game", "5"}));
    ASSERT_TRUE(t.settle()) << t.dump();
    t.signal(SIGXFSZ);
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(t.running()) << describe(t.wait_exit());
    t.type("n");
    t.type(note + "\r");
    t.send_key(Key::escape);
    const std::optional<Exit> exit = t.wait_exit();

    ASSERT_TRUE(exit) << t.dump();
    EXPECT_EQ(exit->code, 0) << describe(exit);
    EXPECT_TRUE(file_bytes(host / "game/vexlor.dbf") == saved_book(note));
}

}  // namespace
}  // namespace e2e
