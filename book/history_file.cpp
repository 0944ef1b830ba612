#include "book/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "system/atomic_file.h"
#include "system/dirs.h"
#include "book/book.h"
#include "system/input_file.h"
#include "system/path_at.h"

namespace vexlor {
namespace {

// How many unusable histories are kept aside at most.
constexpr int kept_histories = 9;

// The whole file, or nothing when it cannot be read or is larger than `largest` bytes
// (`too_large` then says so).
std::optional<std::vector<std::uint8_t>> read_whole(std::FILE* file, bool* too_large = nullptr) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        if (bytes.size() + got > largest_history) {
            if (too_large) *too_large = true;
            return std::nullopt;
        }
        bytes.insert(bytes.end(), block, block + got);
    }
    if (std::ferror(file)) return std::nullopt;
    return bytes;
}

// Why a file cannot be used as a history, by the verdict on its bytes.
const char* problem_of(HistoryVerdict verdict) {
    switch (verdict) {
        case HistoryVerdict::ok: break;
        case HistoryVerdict::empty: return "is empty";
        case HistoryVerdict::truncated: return "is cut short";
        case HistoryVerdict::not_ours: return "is not a Vexlor history";
        case HistoryVerdict::newer: return "is from a newer Vexlor";
        case HistoryVerdict::damaged: return "is damaged";
    }
    return "";
}

// What stands where a file was expected.
const char* kind_of_non_file(int dir, const std::string& name) {
    struct stat info {};
    const bool directory = fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    return directory ? "is a directory" : "is not a file";
}

// The file `name` in the directory `dir`, read and checked; `problem` says why it cannot
// be used, or stays empty when there is no file or it is a good history.
History load(int dir, const std::string& name, std::string& problem) {
    int error = 0;
    FilePtr file = open_for_reading_at(dir, name.c_str(), &error);
    if (!file) {
        if (error != ENOENT) problem = error == EISDIR ? kind_of_non_file(dir, name) : "cannot be read";
        return {};
    }
    bool too_large = false;
    const auto bytes = read_whole(file.get(), &too_large);
    if (!bytes) {
        problem = too_large ? "is larger than 64 MiB" : "cannot be read whole";
        return {};
    }
    HistoryRead read = read_history(bytes->data(), bytes->size());
    problem = problem_of(read.verdict);
    return std::move(read.history);
}

// The name of the n-th kept copy of `name`.
std::string kept_name(const std::string& name, int n) { return name + "." + std::to_string(n); }

bool exists_at(int dir, const std::string& name) {
    struct stat info {};
    return fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Renames `name` in `dir` to the first of name.1 ... name.9 that does not exist. When all
// nine do, the oldest (name.1) is removed and the others move down one, so the file
// becomes name.9. The name it got, or "" when it could not be moved.
std::string move_aside(int dir, const std::string& name) {
    for (int n = 1; n <= kept_histories; ++n) {
        const std::string aside = kept_name(name, n);
        if (exists_at(dir, aside)) continue;
        return renameat(dir, name.c_str(), dir, aside.c_str()) == 0 ? aside : std::string();
    }
    if (unlinkat(dir, kept_name(name, 1).c_str(), 0) != 0) return {};
    for (int n = 2; n <= kept_histories; ++n) {
        if (renameat(dir, kept_name(name, n).c_str(), dir, kept_name(name, n - 1).c_str()) != 0) return {};
    }
    const std::string aside = kept_name(name, kept_histories);
    return renameat(dir, name.c_str(), dir, aside.c_str()) == 0 ? aside : std::string();
}

// FNV-1a, 64 bits: plenty to tell one turn's files from the next.
struct Fnv1a {
    std::uint64_t value = 0xcbf29ce484222325u;
    void add(const std::uint8_t* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3u;
    }
    void add_size(std::uint64_t size) {
        for (int i = 0; i < 8; ++i, size >>= 8) {
            const auto byte = static_cast<std::uint8_t>(size & 0xFF);
            add(&byte, 1);
        }
    }
};

// Each file as its length, then its bytes; a missing one as a length no file has.
void add_file(Fnv1a& digest, const std::string& name) {
    FilePtr file = open_for_reading(name);
    const auto bytes = file ? read_whole(file.get()) : std::nullopt;
    if (!bytes) {
        digest.add_size(~std::uint64_t{0});
        return;
    }
    digest.add_size(bytes->size());
    digest.add(bytes->data(), bytes->size());
}

}  // namespace

std::string history_path(const std::string& db_path) { return file_beside(db_path, "vexlor.hst"); }

TurnDigest digest_of_turn_files(const std::string& target_file, const std::string& ship_file,
                                const std::string& shipxy_file) {
    Fnv1a digest;
    for (const std::string* name : {&target_file, &ship_file, &shipxy_file}) add_file(digest, *name);
    return digest.value;
}

TurnHistory start_history(const std::string& path, const EntryTable& entries, const TurnSources& sources,
                          TurnDigest digest, const SourceRaces* races) {
    TurnHistory result;
    const PathAt at = locate(path);
    if (!at.ok()) return result;  // no directory to keep a history in: no history
    std::string problem;
    result.history = load(at.dir(), at.name(), problem);
    if (!problem.empty()) {
        const std::string aside = move_aside(at.dir(), at.name());
        if (aside.empty()) {
            result.notice = at.name() + " " + problem + " and cannot be moved aside: no history this time";
            return result;
        }
        result.notice = at.name() + " " + problem + ": kept as " + aside + ", a new history begins";
    }
    result.summary = record_turn(result.history, entries, sources, digest, races);
    // A moved-aside history has no earlier turns, so the two notices never meet.
    if (result.summary && result.summary->same_files_as != 0) result.notice = same_files_text(*result.summary);
    result.last_seen = last_seen_turns(result.history);
    if (result.summary) {
        const std::vector<std::uint8_t> image = encode_history(result.history);
        // A history that cannot be written costs this turn's record only; the next start
        // records the turn again.
        replace_file(path, image.data(), image.size());
    }
    return result;
}

void open_history(Book& book) {
    const TurnDigest digest = digest_of_turn_files(book.target_file, book.ship_file, book.shipxy_file);
    book.turn_history =
        start_history(history_path(book.db_path), book.entry, book.turn_sources, digest, &book.source_races);
    // The turn's summary counts what the merge changed in the book, whatever the history held.
    if (auto& s = book.turn_history.summary) {
        const TurnCounts counts = count_changes(book.entry, book.before_merge, &book.source_races);
        s->new_ships = counts.new_ships, s->seen_again = counts.seen_again, s->not_seen = counts.not_seen;
        s->moved = counts.moved, s->contacts = counts.contacts;
        s->new_from = counts.new_from, s->seen_again_from = counts.seen_again_from;
    }
}

}  // namespace vexlor
