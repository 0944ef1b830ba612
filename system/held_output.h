#pragma once
// Output to the terminal held back for a while: what anything in the process writes to
// standard output meanwhile (the curses library setting the terminal up and clearing
// it) is kept in memory, and handed over at the end, so that it can go out in the same
// write as the frame that follows it. Where the system refuses to hold it, it goes out
// as usual and nothing is lost.
//
// Standard output is replaced for the hold's lifetime, so nothing may ask it for the
// terminal's modes meanwhile: a hold spans output only, never a change of line modes.

#include <string>
#include <string_view>

namespace vexlor {

// Every byte of `bytes` to `fd`, through interrupted and partial writes; a failed write
// ends it (a terminal that is gone).
void write_all(int fd, std::string_view bytes);

class HeldOutput {
public:
    HeldOutput();
    // Standard output back as it was; what was held and not taken is written out to it.
    ~HeldOutput();
    HeldOutput(const HeldOutput&) = delete;
    HeldOutput& operator=(const HeldOutput&) = delete;

    // Standard output back as it was, and the bytes written to it since the hold began.
    std::string release();

private:
    int saved_ = -1;  // the real standard output while it is held
    int held_ = -1;   // where its bytes go meanwhile
};

}  // namespace vexlor
