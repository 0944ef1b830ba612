#include "system/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/path_at.h"

namespace vexlor {
namespace {

FilePtr failed(int* error, int why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

FilePtr open_for_reading_at(int dir, const char* name, int* error) {
    // Opened without blocking, so that a named pipe in a file's place cannot hang the
    // program; only a regular file is then read.
    const int fd = openat(dir, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(error, errno);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return failed(error, EISDIR);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FilePtr file(fdopen(fd, "rb"));
    if (!file) {
        const int why = errno;
        close(fd);
        return failed(error, why);
    }
    return file;
}

FilePtr open_for_reading(const std::string& path, int* error) {
    const PathAt at = locate(path);
    if (!at.ok()) return failed(error, at.error());
    return open_for_reading_at(at.dir(), at.name().c_str(), error);
}

bool read_record(std::FILE* file, void* record, std::size_t size) {
    return std::fread(record, 1, size, file) == size;
}

}  // namespace vexlor
