#pragma once
// An open FILE* over bytes in memory, for the readers that take an open file.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace vexlor::testing {

class MemoryFile {
public:
    explicit MemoryFile(std::vector<std::uint8_t> bytes)
        : bytes_(std::move(bytes)),
          file_(bytes_.empty() ? std::fopen("/dev/null", "rb") : fmemopen(bytes_.data(), bytes_.size(), "rb")) {}
    ~MemoryFile() {
        if (file_) std::fclose(file_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::FILE* get() const { return file_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::FILE* file_;
};

}  // namespace vexlor::testing
