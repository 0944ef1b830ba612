/*
 * Splits paths at their last slash purely as text, and asks the system for the current directory.
 */
#include "system/dirs.h"

#include <unistd.h>

#include <cstdlib>

namespace vexlor {

std::string old_dir;
std::string new_dir;

std::string current_directory() {
    char* path = getcwd(nullptr, 0);  // any length
    if (!path) return {};
    std::string result(path);
    std::free(path);
    return result;
}

std::string directory_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string file_beside(const std::string& path, const std::string& name) {
    const std::string dir = directory_of(path);
    // Tests for the slash, not for an empty directory: "/a" has the directory "" and still gives
    // "/" before the name.
    return path.find('/') == std::string::npos ? name : dir + "/" + name;
}

}  // namespace vexlor
