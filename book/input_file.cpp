#include "book/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexlor {

FilePtr open_for_reading(const std::string& path) {
    // Opened without blocking, so that a named pipe in a file's place cannot hang the
    // program; only a regular file is then read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(fdopen(fd, "rb"));
    if (!file) close(fd);
    return file;
}

bool read_record(std::FILE* file, void* record, std::size_t size) {
    return std::fread(record, 1, size, file) == size;
}

}  // namespace vexlor
