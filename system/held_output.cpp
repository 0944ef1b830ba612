/*
 * Swaps standard output for a memory file and later swaps it back, reading what was collected.
 * After the constructor both descriptors are set or both are -1, which release and the destructor
 * take as nothing held. Stdio is flushed before each swap, so that buffered text goes to the side
 * it was written for.
 */
#include "system/held_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "system/os_calls.h"

namespace vexlor {

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

HeldOutput::HeldOutput() {
    std::fflush(stdout);
    // A file in memory, not a pipe: a write to it never waits for a reader.
    held_ = os_calls.memfd_create("vexlor-output", MFD_CLOEXEC);
    if (held_ < 0) return;
    // At least 3, so that the copy cannot land on a closed standard descriptor's number.
    saved_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ < 0 || os_calls.dup2(held_, STDOUT_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        ::close(held_);
        saved_ = held_ = -1;
    }
}

HeldOutput::~HeldOutput() {
    if (held_ < 0) return;
    const std::string bytes = release();
    write_all(STDOUT_FILENO, bytes);
}

std::string HeldOutput::release() {
    if (held_ < 0) return {};
    std::fflush(stdout);
    while (::dup2(saved_, STDOUT_FILENO) < 0 && errno == EINTR) {
    }
    ::close(saved_);
    std::string bytes;
    char chunk[4096];
    // Reads by its own offset, since the writes left the file's at the end.
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(held_, chunk, sizeof chunk, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
        at += got;
    }
    ::close(held_);
    saved_ = held_ = -1;
    return bytes;
}

}  // namespace vexlor
