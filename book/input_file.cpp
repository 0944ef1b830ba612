#include "book/input_file.h"

#include <sys/stat.h>

namespace vexlor {

FilePtr open_for_reading(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) return nullptr;
    struct stat info {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    return file;
}

bool read_record(std::FILE* file, void* record, std::size_t size) {
    return std::fread(record, 1, size, file) == size;
}

}  // namespace vexlor
