#include "reports/list_file.h"

#include <cstdint>
#include <string>

#include "system/atomic_file.h"
#include "book/book.h"
#include "system/dirs.h"
#include "book/planets.h"
#include "reports/csv_file.h"
#include "reports/history_tracks.h"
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

std::string game_file(const char* name) { return new_dir.empty() ? name : new_dir + "/" + name; }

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

}  // namespace

WriteOutcome write_game_files(const Book& book) {
    PlanetTable table;
    const PlanetFiles files = loadplanets(table);
    if (!files.both()) return {"Nothing written: " + files.first_problem()};
    const std::string list_path = game_file(list_file_name);
    if (!write_whole(list_path, list_text_utf8(book, table))) return {"Cannot write " + list_path};
    const std::string map_path = game_file(star_map_file_name);
    if (!write_whole(map_path, star_map_text(book, table))) {
        return {"Ship list written, but cannot write " + map_path};
    }
    const std::string csv_path = game_file(csv_file_name);
    if (!write_whole(csv_path, csv_text(book))) {
        return {"List and map written, cannot write " + csv_path};
    }
    const std::string html_path = game_file(html_map_file_name);
    if (!write_whole(html_path, html_map_page(book, table, book.turn_history.history))) {
        return {"List, map, CSV written, cannot write " + html_path};
    }
    return {written_message(new_dir), true};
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
    if (outcome.written && !new_dir.empty()) {
        const std::string directory = system_text_for_screen(new_dir);
        const std::size_t around = written_message("").size() + std::string(" to ").size();
        shown = written_message(path_cut_to(directory, notice_text_width - around));
    }
    show_notice(shown, outcome.written ? panel_colour : warning_colour);
}

}  // namespace vexlor
