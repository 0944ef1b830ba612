/*
 * Loads the relations from disk and writes them back. Loading gives a usable table in every case:
 * a file that cannot be opened, read or understood leaves all races enemies and puts the reason in
 * the notice.
 */
#include "book/relations_file.h"

#include <cerrno>
#include <cstdio>

#include "system/atomic_file.h"
#include "system/dirs.h"
#include "system/input_file.h"

namespace vexlor {
namespace {

constexpr const char* file_name = "vexlor.rel";
constexpr const char* defaults = ": every race taken as an enemy until you change one (R)";

}  // namespace

std::string relations_path(const std::string& db_path) { return file_beside(db_path, file_name); }

RelationsFile load_relations(const std::string& path) {
    RelationsFile result;
    int error = 0;
    FilePtr file = open_for_reading(path, &error);
    if (!file) {
        // A missing file is the normal first start and stays silent; other errors get a notice.
        if (error != ENOENT) {
            result.notice = std::string(file_name) + (error == EISDIR ? " is not a file" : " cannot be read") + defaults;
        }
        return result;
    }
    // One byte more than the limit is requested, so that a file of 4097 bytes or more shows itself
    // as too large while one of exactly 4096 still passes.
    std::string text(relations_file_limit + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (std::ferror(file.get())) {
        result.notice = std::string(file_name) + " cannot be read" + defaults;
        return result;
    }
    const RelationsRead read = read_relations(text);
    result.relations = read.relations;
    if (read.bad_line != 0) {
        result.notice = std::string(file_name) + (text.size() > relations_file_limit
                                                      ? std::string(" is too large")
                                                      : " line " + std::to_string(read.bad_line) + " is not understood") +
                        defaults;
    }
    return result;
}

bool save_relations(const std::string& path, const Relations& relations, int own) {
    const std::string text = relations_text(relations, own);
    return replace_file(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace vexlor
