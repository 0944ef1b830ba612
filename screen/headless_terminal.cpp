/*
 * Every way of queuing ends in key(), and read_key takes from the other end of that one queue, so
 * keys come back in the order they were queued.
 */
#include "screen/headless_terminal.h"

namespace vexlor {

void HeadlessTerminal::plain(std::uint8_t code) { key({KeyEvent::Kind::plain, code}); }

void HeadlessTerminal::extended(std::uint8_t scan_code) { key({KeyEvent::Kind::extended, scan_code}); }

void HeadlessTerminal::key(KeyEvent event) { keys_.push_back(event); }

void HeadlessTerminal::text(std::string_view keys) {
    for (char c : keys) plain(static_cast<std::uint8_t>(c));
}

void HeadlessTerminal::present(const ScreenState&) { ++presents_; }

KeyEvent HeadlessTerminal::read_key(const ScreenState& screen) {
    // The hook runs before the queue is tested, so a key it adds can still answer this call.
    if (at_key) at_key(screen);
    if (keys_.empty()) return {KeyEvent::Kind::closed, 0};
    KeyEvent key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace vexlor
