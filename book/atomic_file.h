#pragma once
// Replacing a file so that a failure never leaves it half-written.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexlor {

// Writes `size` bytes to a new file beside `path`, flushes it to disk and renames it over
// `path`. The new file keeps the permissions of the file it replaces. Returns false on
// any failure; the old file is then as it was and no new file is left behind.
bool replace_file(const std::string& path, const std::uint8_t* data, std::size_t size);

}  // namespace vexlor
