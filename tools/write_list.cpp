// vexlor-write-list: what pressing W in Vexlor does, without a terminal. Loads the game
// as Vexlor does at start (the book merged with this turn's files), lets W write
// vexlor.txt and vexlor.svg into the game directory, prints W's message, and writes the
// book back as Escape would. Makes the README's star map picture from the demo game.
//
//   vexlor-write-list HOSTDIR GAMEDIR RACE

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/race_files.h"
#include "book/book.h"
#include "book/dirs.h"
#include "reports/list_file.h"
#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/headless_terminal.h"
#include "screen/notice.h"
#include "screen/terminal.h"

namespace vexlor {
namespace {

constexpr int message_row = 12;

// What W shows while it waits for its one key: the message on the box's row, and
// whether it came in the warning colour.
struct Message {
    std::string text;
    bool failed = false;

    void read_from(const ScreenState& screen) {
        for (int col = 1; col <= screen_cols; ++col) {
            const int attribute = screen.attr_at(col, message_row);
            if (attribute != panel_colour && attribute != warning_colour) continue;
            failed = failed || attribute == warning_colour;
            const char ch = static_cast<char>(screen.char_at(col, message_row));
            if (ch != '\xB3') text += ch;  // not the box's sides
        }
    }
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int run(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: vexlor-write-list HOSTDIR GAMEDIR RACE\n");
        return 2;
    }
    std::error_code error;
    const std::filesystem::path host = std::filesystem::absolute(argv[1], error);
    const auto files = race_files_for(argv[3][0]);
    if (error || !files || chdir(argv[2]) != 0) {
        std::fprintf(stderr, "vexlor-write-list: no game directory %s, or no race %s\n", argv[2], argv[3]);
        return 2;
    }
    old_dir = host.string();
    new_dir = current_directory();

    // W's one wait for a key is answered with Enter, after taking note of the message.
    Message message;
    HeadlessTerminal& terminal = use_headless_terminal();
    terminal.plain(key::enter);
    terminal.at_key = [&message](const ScreenState& screen) { message.read_from(screen); };
    // A missing turn file or catalogue ends the program here, as it ends Vexlor.
    auto book = std::make_unique<Book>(new_dir + "/vexlor.dbf", files->target_file, files->shipxy_file,
                                       files->ship_file);
    write_list(*book);
    book.reset();  // writes the book back
    std::printf("%s\n", cp437_to_utf8(trimmed(message.text)).c_str());
    return message.failed || message.text.empty() ? 1 : 0;
}

}  // namespace
}  // namespace vexlor

int main(int argc, char** argv) { return vexlor::run(argc, argv); }
