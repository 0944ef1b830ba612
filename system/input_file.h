#pragma once
// Opening the files the program reads.

#include <cstdio>
#include <memory>
#include <string>

namespace vexlor {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens `path` (of any length) for binary reading. A path that is not a regular file (a
// directory, a device) counts as not there: null. `error`, when given, receives why
// (an errno value; EISDIR for anything not a regular file).
FilePtr open_for_reading(const std::string& path, int* error = nullptr);
// The same for `name` in the directory `dir` (a descriptor).
FilePtr open_for_reading_at(int dir, const char* name, int* error = nullptr);

// Reads exactly `size` bytes; false if the file ends (or fails) first.
bool read_record(std::FILE* file, void* record, std::size_t size);

}  // namespace vexlor
