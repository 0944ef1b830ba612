#include "reports/list_file.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "system/atomic_file.h"
#include "book/book.h"
#include "system/dirs.h"
#include "book/planets.h"
#include "reports/csv_file.h"
#include "book/star_tracks.h"
#include "reports/html_map.h"
#include "reports/ship_list.h"
#include "reports/star_map.h"
#include "screen/notice.h"
#include "screen/system_text.h"

namespace vexlor {
namespace {

constexpr const char* list_file_name = "vexlor.txt";
constexpr const char* star_map_file_name = "vexlor.svg";
constexpr const char* html_map_file_name = "vexlor.html";

bool write_whole(const std::string& path, const std::string& text) {
    return replace_file(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The star map, with the ships' tracks when the session has a history.
std::string star_map_text(const Book& book, const PlanetTable& table) {
    const History& history = book.turn_history.history;
    if (history.turns.empty()) return star_map_svg(book, table);
    const ShipTracks tracks = tracks_from_history(history);
    return star_map_svg(book, table, &tracks);
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

WriteOutcome write_game_files(const Book& book) {
    PlanetTable table;
    const PlanetFiles files = loadplanets(table);
    if (!files.both()) return {"Nothing written: " + files.first_problem()};
    // Each file on its own: one that cannot be written keeps none of the others back.
    const std::pair<const char*, std::string> outputs[] = {
        {list_file_name, list_text_utf8(book, table)},
        {star_map_file_name, star_map_text(book, table)},
        {csv_file_name, csv_text(book)},
        {html_map_file_name, html_map_page(book, table, book.turn_history.history)},
    };
    std::vector<std::string> written, failed;
    for (const auto& [name, text] : outputs) (write_whole(file_beside(book.db_path, name), text) ? written : failed).push_back(name);
    if (failed.empty()) return {written_message(directory_of(book.db_path)), true};
    const std::string head = written.empty() ? "Cannot write " : joined(written) + " written, cannot write ";
    failed.front() = file_beside(book.db_path, failed.front().c_str());
    return {head + joined(failed)};
}

std::string written_message(const std::string& directory) {
    const std::string files = std::string(": ") + list_file_name + ", " + star_map_file_name + ", " + csv_file_name +
                              ", " + html_map_file_name;
    if (directory.empty()) return "Written" + files;
    return "Written to " + directory + files;
}

void write_list(Book& book) {
    const WriteOutcome outcome = write_game_files(book);
    // The message names the game directory, whose path is the system's UTF-8. On success
    // a directory too long for the notice loses its start: the verb and the file names
    // always show.
    std::string shown = system_text_for_screen(outcome.message);
    const std::string game_directory = directory_of(book.db_path);
    if (outcome.written && !game_directory.empty()) {
        const std::string directory = system_text_for_screen(game_directory);
        const std::size_t around = written_message("").size() + std::string(" to ").size();
        shown = written_message(path_cut_to(directory, notice_text_width - around));
    }
    show_notice(shown, outcome.written ? panel_colour : warning_colour);
}

}  // namespace vexlor
