#pragma once
// Replacing a file so that a failure never leaves it half-written: the one place that
// writes a file of the game directory.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexlor {

// How the name that is to be replaced is treated.
enum class ReplaceRule {
    // A file written from scratch (the list, the star map, any other output): the name in
    // its directory is replaced. A symbolic link of that name is replaced by the new file
    // and its target left alone; a directory, pipe or device of that name is refused.
    output,
    // The book, which a player may keep elsewhere through a symbolic link: a link is
    // followed when it ends at a regular file, which is then replaced; a link to anything
    // else (or to nothing) is refused. Where the directory lets no new file be created, a
    // writable book is rewritten in place instead.
    book,
};

// Where a file is really written, worked out before the write. The descriptors are the
// target's own (close_target gives them back).
struct FileTarget {
    ReplaceRule rule = ReplaceRule::output;
    int given_dir = -1;        // the directory of the name as given, and that name
    char given_name[256] = {};
    bool followed = false;     // whether a symbolic link led from the given name to this one
    int dir = -1;              // the directory of the file replaced, and its name there
    char name[256] = {};
    bool exists = false;       // whether a file is there now, and which one
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;           // what the new file takes over
    uid_t owner = 0;
    gid_t group = 0;
};

// Works out where `path` is written under `rule`. Returns null, or why the file cannot
// be written there (a link to a directory, a directory on the way missing, ...).
const char* resolve_target(const std::string& path, ReplaceRule rule, FileTarget& target);
void close_target(FileTarget& target);

// Writes `size` bytes to a new file beside the target, flushes it to disk and renames it
// over the target; false on any failure, with the old file as it was and no new file
// left behind. The new file has no name until it is complete where the file system
// allows (O_TMPFILE), else a temporary one (is_temporary_name). A size beyond the
// process's file-size limit fails before anything is written. For the book rule, where
// the directory lets no file be created, a writable book is rewritten in place: the new
// bytes over the old, flushed, and only then anything beyond them cut off, so that the
// file is never shorter than either book and each record is the old one or the new one.
// Fails, too, when the target is not what was worked out any more: for the book, the
// file found then is no longer under its name in its directory (wherever the name as
// given leads by now); for an output, the name as given leads elsewhere.
// Once written, the target is the new file. Uses only calls that are safe in a signal
// handler, so the book can be saved from one.
bool write_target(FileTarget& target, const std::uint8_t* data, std::size_t size);

// Why a save to the book rule's `target` evidently cannot succeed, or null when nothing
// says so yet: "read-only disk" (the file system is mounted read-only), "read-only
// book" (the book is there and may not be written), "no write access" (no book yet, and
// the directory may not be written).
const char* why_unsaveable(const FileTarget& target);

// resolve_target, then write_target.
bool replace_file(const std::string& path, const std::uint8_t* data, std::size_t size,
                  ReplaceRule rule = ReplaceRule::output);

// Whether `name` is a temporary file that write_target makes: ".vexlor-tmp-" and sixteen
// letters or digits, nothing more.
bool is_temporary_name(const char* name);

}  // namespace vexlor
