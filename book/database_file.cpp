/*
 * Converts the ship slots to and from fixed-size records and moves them between memory and the
 * book's file. find_book_file comes first: it settles the FileTarget that load_book_file checks
 * the opened file against and save_book_file writes to. A file that exists but cannot be read ends
 * the program, so a failed load does not pass for an empty book.
 */
#include "book/database_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "system/atomic_file.h"
#include "system/input_file.h"
#include "book/records.h"
#include "screen/console.h"
#include "system/quit.h"

namespace vexlor {
namespace {

[[noreturn]] void refuse_unreadable(const std::string& path, const char* reason) {
    fail("cannot read " + path + ": " + reason);
}

}  // namespace

// Fields go to fixed offsets one by one, so the layout in memory does not matter to the file.
// decode_entry must use the same offsets, and the name has to fit in bytes 18 to 37, before the
// hull.
void encode_entry(const ship_entry& e, std::uint8_t* b) {
    put_i16(b + 0, e.id);
    put_i16(b + 2, e.x);
    put_i16(b + 4, e.y);
    put_i16(b + 6, e.warp);
    put_i16(b + 8, e.heading);
    put_i16(b + 10, e.mass);
    put_i16(b + 12, e.owner);
    put_i16(b + 14, e.seen);
    put_i16(b + 16, e.current);
    std::memcpy(b + 18, e.name, sizeof e.name);
    put_i16(b + 38, e.hull);
    std::memcpy(b + 40, e.notes, sizeof e.notes);
}

void decode_entry(ship_entry& e, const std::uint8_t* b) {
    e.id = get_i16(b + 0);
    e.x = get_i16(b + 2);
    e.y = get_i16(b + 4);
    e.warp = get_i16(b + 6);
    e.heading = get_i16(b + 8);
    e.mass = get_i16(b + 10);
    e.owner = get_i16(b + 12);
    e.seen = get_i16(b + 14);
    e.current = get_i16(b + 16);
    std::memcpy(e.name, b + 18, sizeof e.name);  // taken as stored, terminator or not
    e.hull = get_i16(b + 38);
    std::memcpy(e.notes, b + 40, sizeof e.notes);
}

void load_database(EntryTable& entries, std::FILE* file) {
    DatabaseImage bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    // Rounds up, so a record cut short still counts: with 100-byte records, 250 bytes give 3, the
    // last one filled out with the buffer's zeros. Slots past the end of the file keep what they
    // held.
    const std::size_t records = (got + ship_entry_bytes - 1) / ship_entry_bytes;
    for (std::size_t k = 0; k < records; ++k) decode_entry(entries[k], bytes.data() + k * ship_entry_bytes);
}

DatabaseImage database_image(const EntryTable& entries) {
    DatabaseImage bytes{};
    for (std::size_t k = 0; k < entries.size(); ++k) encode_entry(entries[k], bytes.data() + k * ship_entry_bytes);
    return bytes;
}

FileTarget find_book_file(const std::string& path) {
    FileTarget target;
    // resolve_target returns null on success, otherwise the reason.
    if (const char* problem = resolve_target(path, ReplaceRule::book, target)) refuse_unreadable(path, problem);
    return target;
}

void load_book_file(const std::string& path, const FileTarget& target, EntryTable& entries) {
    // A book not yet on disk is no error; the entries stay as the caller passed them.
    if (!target.exists) return;
    int error = 0;
    FilePtr file = open_for_reading_at(target.dir, target.name, &error);
    if (!file) refuse_unreadable(path, error == EISDIR ? "not a regular file" : std::strerror(error));
    struct stat info {};
    // Device and inode are taken from the open descriptor, so the check covers the file actually
    // being read, even if its name now leads elsewhere.
    if (fstat(fileno(file.get()), &info) != 0 || info.st_dev != target.device || info.st_ino != target.inode) {
        refuse_unreadable(path, "it was replaced while it was opened");
    }
    // Cleared so that a read error cannot report an older errno; EIO stands in if the read sets
    // none.
    errno = 0;
    load_database(entries, file.get());
    if (std::ferror(file.get())) refuse_unreadable(path, std::strerror(errno ? errno : EIO));
}

void save_book_file(FileTarget& target, const EntryTable& entries) {
    // The whole image is built before any writing starts.
    const DatabaseImage bytes = database_image(entries);
    if (!write_target(target, bytes.data(), bytes.size())) {
        clrscr();
        quit_program(1, "Error Writing Data file");
    }
}

}  // namespace vexlor
