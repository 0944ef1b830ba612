// P through the print system a player has: a CUPS scheduler of the test's own (its own
// configuration, spool and socket, nothing of the system's) with a PDF queue, the demo
// game printed with P, and the PDF read back with pdftotext.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <thread>

#include "scenario.h"
#include "support/case_name.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using vexlor::testing::PrintTo;

constexpr const char* cupsd = "/usr/sbin/cupsd";
// cups-filters' PDF printer: the job comes out of the queue as a PDF file.
constexpr const char* pdf_printer_ppd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

// What `command` writes on standard output.
std::string output_of(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t n; (n = fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, n);
        pclose(pipe);
    }
    return text;
}

// A scheduler of the test's own, listening on a socket in its directory, with one queue
// "PDF" that writes each job to out.pdf there. Stopped and removed when it goes.
class Scheduler {
public:
    // `as_user`: the user cupsd runs as, or -1 for the tests' own.
    Scheduler(const fs::path& dir, int as_user) : dir_(dir) {
        for (const char* sub : {"spool", "cache", "state", "log", "tmp"}) fs::create_directories(dir / sub);
        // The filters run as the scheduler's own user for jobs: they must reach the
        // spool and write their temporary files.
        chmod(dir.parent_path().c_str(), 0755);
        chmod(dir.c_str(), 0755);
        chmod((dir / "tmp").c_str(), 01777);
        write_file(dir / "cupsd.conf", "Listen " + socket() + "\n"
                                       "LogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                       "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                       "  </Limit>\n</Policy>\n");
        write_file(dir / "cups-files.conf", "ServerRoot " + dir.string() + "\nRequestRoot " + (dir / "spool").string() +
                                                "\nTempDir " + (dir / "tmp").string() + "\nCacheDir " +
                                                (dir / "cache").string() + "\nStateDir " + (dir / "state").string() +
                                                "\nErrorLog " + (dir / "log/error_log").string() +
                                                "\nAccessLog " + (dir / "log/access_log").string() +
                                                "\nPageLog " + (dir / "log/page_log").string() +
                                                "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice Yes\n");
        if (as_user >= 0) {
            // The server runs as that user and must own its tree.
            auto hand_over = [as_user](const fs::path& path) {
                if (chown(path.c_str(), as_user, as_user) != 0) ADD_FAILURE() << "cannot hand " << path << " over";
            };
            hand_over(dir);
            for (const auto& item : fs::recursive_directory_iterator(dir)) hand_over(item.path());
        }
        pid_ = fork();
        if (pid_ == 0) {
            if (as_user >= 0 && (setgid(as_user) != 0 || setuid(as_user) != 0)) _exit(126);
            execl(cupsd, cupsd, "-f", "-c", (dir / "cupsd.conf").c_str(), "-s", (dir / "cups-files.conf").c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 250 && !fs::exists(socket()); ++i) std::this_thread::sleep_for(milliseconds(20));
        if (!fs::exists(socket())) return;
        const std::string added = output_of(client() + "lpadmin -p PDF -E -v file://" + (dir / "out.pdf").string() +
                                            " -P " + pdf_printer_ppd + " 2>&1 && " + client() + "lpadmin -d PDF 2>&1");
        ready_ = output_of(client() + "lpstat -d 2>&1").find("PDF") != std::string::npos;
        if (!ready_) why_ = "lpadmin: " + added;
    }
    ~Scheduler() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    bool ready() const { return ready_; }
    std::string why_not() const {
        if (!fs::exists(cupsd)) return std::string(cupsd) + " is not installed (Debian package cups)";
        if (!why_.empty()) return why_;
        return "cupsd did not start: " + file_bytes(dir_ / "log/error_log");
    }
    std::string socket() const { return (dir_ / "cups.sock").string(); }
    // The environment a client of this scheduler runs with, as a command prefix.
    std::string client() const { return "CUPS_SERVER=" + socket() + " "; }
    // Waits until every job is done with; false if that takes too long.
    bool idle() const {
        for (int i = 0; i < 300; ++i) {
            if (output_of(client() + "lpstat -W not-completed -o 2>&1").empty()) return true;
            std::this_thread::sleep_for(milliseconds(100));
        }
        return false;
    }
    fs::path pdf() const { return dir_ / "out.pdf"; }
    std::string log() const { return file_bytes(dir_ / "log/error_log"); }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    bool ready_ = false;
    std::string why_;
};

// The PDF filter embeds the font without a table from its glyphs to characters, so
// pdftotext gives each glyph as a character of its own numbering. A job of known
// characters, printed the same way, gives the key back to them.
using GlyphKey = std::map<std::string, std::string>;

std::vector<std::string> utf8_characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// The text in the key's characters, runs of blanks as one (the space glyph comes as a
// control code); a glyph the key does not know is "?".
std::string decoded(const std::string& text, const GlyphKey& key) {
    std::string out;
    for (const std::string& ch : utf8_characters(text)) {
        const auto hit = key.find(ch);
        std::string got = hit != key.end() ? hit->second : ch == "\n" ? ch : ch.size() == 1 && ch[0] <= ' ' ? " " : "?";
        if (got == " " && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
        out += got;
    }
    return out;
}

// `text` with its tabs and runs of blanks as one blank.
std::string blanks_as_one(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\t') ch = ' ';
        if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
        out += ch;
    }
    return out;
}

// Page `page` (from 1) of `pdf` as text, its lines as they stand.
std::string page_text(const fs::path& pdf, int page) {
    return output_of("pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
                     pdf.string() + " - 2>&1");
}

int page_count(const fs::path& pdf) {
    const std::string info = output_of("pdfinfo " + pdf.string() + " 2>&1");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \f");
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(" \f") - first + 1);
}

struct SchedulerUser {
    const char* name;
    bool ordinary;  // an ordinary user ("nobody") when the tests run as root
};

const SchedulerUser scheduler_users[] = {{"TheTestsOwnUser", false}, {"AnOrdinaryUser", true}};

class RealPrintSystem : public ::testing::TestWithParam<SchedulerUser> {};

TEST_P(RealPrintSystem, ThePdfHoldsEveryShipWholeWithItsAccents) {
    const bool as_root = geteuid() == 0;
    if (GetParam().ordinary && !as_root) GTEST_SKIP() << "the tests run as an ordinary user already: the other case";
    TempDir dir;
    const fs::path scratch = dir.path();
    const fs::path host = scratch / "game";
    Scheduler cups(scratch / "cups", GetParam().ordinary ? static_cast<int>(ordinary_uid) : -1);
    if (!cups.ready()) GTEST_SKIP() << "no CUPS scheduler of the test's own: " << cups.why_not();

    // The key to the glyphs: every character the list of the demo game uses.
    const std::string known = "#0123456789:,.-!ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00e9";
    write_file(scratch / "known.txt", known + "\n");
    output_of(cups.client() + "lp -t key " + (scratch / "known.txt").string());
    ASSERT_TRUE(cups.idle()) << cups.log();
    const std::vector<std::string> glyphs = utf8_characters(trimmed(lines_of(page_text(cups.pdf(), 1)).at(0)));
    const std::vector<std::string> characters = utf8_characters(known);
    ASSERT_EQ(glyphs.size(), characters.size()) << page_text(cups.pdf(), 1);
    GlyphKey key;
    for (std::size_t i = 0; i < glyphs.size(); ++i) key[glyphs[i]] = characters[i];

    // The demo game, with an é (code page 437 0x82) in the name of ship 38.
    ASSERT_TRUE(write_demo_game(host));
    std::string targets = file_bytes(host / "game1/target5.dat");
    const std::size_t name = targets.find("Scalewind");
    ASSERT_NE(name, std::string::npos);
    targets[name + 4] = '\x82';
    write_file(host / "game1/target5.dat", targets);

    Launch launch = vexlor(host, {"game1", "5"});
    launch.env = {"CUPS_SERVER=" + cups.socket()};
    Terminal t(launch);
    ASSERT_TRUE(t.settle()) << t.dump();
    t.type("p");
    EXPECT_TRUE(t.wait_for(" ships (PDF)")) << t.dump();
    t.type("x");
    t.type("w");
    EXPECT_TRUE(t.wait_for("vexlor.txt")) << t.dump();
    t.type("x");
    t.press(Key::escape);
    ASSERT_TRUE(t.wait_exit());
    ASSERT_TRUE(cups.idle()) << cups.log();

    // Each page by itself, so that a page's end is known for certain.
    const int pages = page_count(cups.pdf());
    ASSERT_GT(pages, 0) << cups.log();
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::vector<std::string> lines = lines_of(decoded(page_text(cups.pdf(), page), key));
        std::vector<std::string> filled;
        for (const std::string& line : lines)
            if (!trimmed(line).empty()) filled.push_back(trimmed(line));
        ASSERT_FALSE(filled.empty()) << "page " << page;
        EXPECT_EQ(filled.front().rfind("Mass:", 0), std::string::npos) << "page " << page << " starts inside an entry";
        EXPECT_EQ(filled.back().rfind("#", 0), std::string::npos) << "page " << page << " ends inside an entry";
        for (const std::string& line : filled) all += line + "\n";
    }

    const std::string listed = file_bytes(host / "game1/vexlor.txt");
    int ships = 0;
    for (const std::string& line : lines_of(listed)) {
        if (line.rfind("#", 0) != 0) continue;
        ++ships;
        // The number, the race and the name, where the key knows every character of
        // the name.
        const std::string number = line.substr(0, line.find('\t'));
        const std::string race = trimmed(line.substr(number.size() + 1, 11));
        const std::size_t name_at = number.size() + 13;
        std::string name = line.substr(name_at, line.find("     ", name_at) - name_at);
        if (name.find_first_not_of(known + " ") != std::string::npos) name = "";
        const std::string entry = blanks_as_one(number + " " + race + " " + name);
        EXPECT_NE(all.find(entry), std::string::npos) << entry << "\n" << all;
    }
    EXPECT_GT(ships, 20);
    EXPECT_NE(all.find("Scal\u00e9wind"), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(Cups, RealPrintSystem, ::testing::ValuesIn(scheduler_users), vexlor::testing::case_name);

}  // namespace
}  // namespace e2e
