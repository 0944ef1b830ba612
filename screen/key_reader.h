#pragma once
// The terminal's input as keys: the bytes are read as they come, as many as are there in
// one read, and a run of them that is one of the terminal's key strings (an arrow's
// ESC O B, a function key's ESC [ 1 5 ~) comes back as that key's code. A key string cut
// short is waited for a moment (`sequence_wait_ms`): more may be on the way; whatever is
// not a key string comes back a byte at a time.
//
// It knows nothing of curses: the key strings and their codes come in from outside.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vexlor {

struct KeyString {
    std::string bytes;
    int code = 0;
};

struct Input {
    bool key = false;  // `value` is a key string's code; else one byte, 0 to 255
    int value = 0;
};

class KeyReader {
public:
    KeyReader(int fd, std::vector<KeyString> keys, int sequence_wait_ms);

    // The next key or byte, or nothing when none came within `wait_ms` (-1: no limit;
    // `line_wait`: as long as the line modes make a read wait), a signal came first, or
    // the input is at its end.
    std::optional<Input> next(int wait_ms);
    // A wait that is one read of the input, bounded by the line modes' own time-out (see
    // time_out_reads): a key costs one system call, not a poll and then a read.
    static constexpr int line_wait = -2;
    // A key or byte read too far, to be read first next time (the last given back first).
    void unread(Input input) { returned_.push_back(input); }

private:
    struct Match {
        std::size_t length = 0;  // of the longest key string the bytes start with
        int code = 0;
        bool cut_short = false;  // the bytes are the start of a longer key string
    };

    bool fill(int wait_ms, bool through_signals);
    bool read_some();
    Match match() const;
    Input take(std::size_t length, Input input);

    int fd_;
    std::vector<KeyString> keys_;
    std::array<bool, 256> starts_key_{};  // the bytes a key string starts with
    int sequence_wait_ms_;
    std::string pending_;     // read: from `taken_` on, not yet taken
    std::size_t taken_ = 0;
    std::vector<Input> returned_;
};

}  // namespace vexlor
