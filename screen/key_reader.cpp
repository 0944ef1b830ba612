#include "screen/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <string_view>
#include <utility>

#include "system/key_path.h"

namespace vexlor {

KeyReader::KeyReader(int fd, std::vector<KeyString> keys, int sequence_wait_ms)
    : fd_(fd), keys_(std::move(keys)), sequence_wait_ms_(sequence_wait_ms) {
    std::erase_if(keys_, [](const KeyString& key) { return key.bytes.empty(); });
    for (const KeyString& key : keys_) starts_key_[static_cast<unsigned char>(key.bytes[0])] = true;
}

// Whatever is there to read after at most `wait_ms`, added to what is pending: one read
// takes a whole key string, and a paste, at once. A signal ends the wait, unless
// `through_signals` (the rest of a key string is awaited, for a moment only).
bool KeyReader::fill(int wait_ms, bool through_signals) {
    if (wait_ms == line_wait) return read_some();
    using clock = std::chrono::steady_clock;
    const clock::time_point until = clock::now() + std::chrono::milliseconds(std::max(wait_ms, 0));
    pollfd watch{fd_, POLLIN, 0};
    for (int left = wait_ms;;) {
        const int ready = poll(&watch, 1, left);
        if (ready > 0) break;
        if (ready == 0 || errno != EINTR || !through_signals) return false;  // none in time, or a signal
        left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - clock::now()).count());
        if (left <= 0) return false;
    }
    return read_some();
}

// One read of what is there (or comes within the line modes' wait).
VEXLOR_KEY_PATH bool KeyReader::read_some() {
    char bytes[256];
    const ssize_t got = ::read(fd_, bytes, sizeof bytes);
    // A signal, nothing in time, the input's end, or an error: the caller looks at it.
    if (got <= 0) return false;
    pending_.append(bytes, static_cast<std::size_t>(got));
    return true;
}

VEXLOR_KEY_PATH KeyReader::Match KeyReader::match() const {
    Match found;
    const std::string_view rest = std::string_view(pending_).substr(taken_);
    if (!starts_key_[static_cast<unsigned char>(rest[0])]) return found;
    for (const KeyString& key : keys_) {
        if (key.bytes.size() > rest.size()) {
            if (std::string_view(key.bytes).starts_with(rest)) found.cut_short = true;
        } else if (key.bytes.size() > found.length && rest.starts_with(key.bytes)) {
            found.length = key.bytes.size();
            found.code = key.code;
        }
    }
    return found;
}

VEXLOR_KEY_PATH Input KeyReader::take(std::size_t length, Input input) {
    taken_ += length;
    if (taken_ == pending_.size()) pending_.clear(), taken_ = 0;
    return input;
}

VEXLOR_KEY_PATH std::optional<Input> KeyReader::next(int wait_ms) {
    if (!returned_.empty()) {
        const Input input = returned_.back();
        returned_.pop_back();
        return input;
    }
    if (taken_ == pending_.size() && !fill(wait_ms, false)) return std::nullopt;
    for (;;) {
        const Match found = match();
        if (found.cut_short && fill(sequence_wait_ms_, true)) continue;  // the rest may be on its way
        if (found.length > 0) return take(found.length, Input{true, found.code});
        return take(1, Input{false, static_cast<unsigned char>(pending_[taken_])});
    }
}

}  // namespace vexlor
