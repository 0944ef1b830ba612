#include "system/dirs.h"

#include <unistd.h>

#include <cstdlib>

namespace vexlor {

std::string old_dir;
std::string new_dir;

std::string game_file(const std::string& name) { return new_dir.empty() ? name : new_dir + "/" + name; }

std::string current_directory() {
    char* path = getcwd(nullptr, 0);  // any length
    if (!path) return {};
    std::string result(path);
    std::free(path);
    return result;
}

}  // namespace vexlor
