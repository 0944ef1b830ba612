#pragma once
// A fresh directory for one scenario, removed with everything in it at the end.

#include <filesystem>
#include <string>
#include <string_view>

namespace e2e {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Creates `relative` (and the directories on its way) holding `bytes`; returns its path.
    std::filesystem::path write(const std::string& relative, std::string_view bytes = {}) const;
    std::filesystem::path make_dir(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace e2e
