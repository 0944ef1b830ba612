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
#include "screen/notice.h"
#include "screen/terminal.h"

namespace vexlor {
namespace {

constexpr int message_row = 12;

// Answers W's one wait for a key with Enter, after taking note of the message it shows.
class MessageReader : public Terminal {
public:
    void present(const ScreenState&) override {}
    KeyEvent read_key(const ScreenState&) override {
        for (int col = 1; col <= screen_cols; ++col) {
            const int attribute = cell_attr(col, message_row);
            if (attribute != panel_colour && attribute != warning_colour) continue;
            failed = failed || attribute == warning_colour;
            const char ch = static_cast<char>(cell_char(col, message_row));
            if (ch != '\xB3') message += ch;  // not the box's sides
        }
        return {KeyEvent::Kind::plain, key::enter};
    }
    void shutdown() override {}

    std::string message;
    bool failed = false;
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

    auto owned = std::make_unique<MessageReader>();
    MessageReader& reader = *owned;
    set_terminal(std::move(owned));
    // A missing turn file or catalogue ends the program here, as it ends Vexlor.
    auto book = std::make_unique<Book>(new_dir + "/vexlor.dbf", files->target_file, files->shipxy_file,
                                       files->ship_file);
    write_list(*book);
    book.reset();  // writes the book back
    std::printf("%s\n", cp437_to_utf8(trimmed(reader.message)).c_str());
    return reader.failed || reader.message.empty() ? 1 : 0;
}

}  // namespace
}  // namespace vexlor

int main(int argc, char** argv) { return vexlor::run(argc, argv); }
