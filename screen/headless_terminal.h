#pragma once
// A terminal without a screen: keys come from a script, and the console's cells are
// read back directly. The one scripted terminal of the tests, fuzzers, benchmarks and
// tools; what each of them looks at when a key is awaited goes in its hook.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

#include "screen/console.h"
#include "screen/terminal.h"

namespace vexlor {

class HeadlessTerminal : public Terminal {
public:
    // Queues keys: an ordinary code, an extended key's scan code, or each byte of text.
    void plain(std::uint8_t code);
    void extended(std::uint8_t scan_code);
    void text(std::string_view keys);
    void key(KeyEvent event);
    std::size_t keys_left() const { return keys_.size(); }
    // How often the console presented its screen (once before every key it waited for).
    std::size_t presents() const { return presents_; }

    void present(const ScreenState& screen) override;
    // Calls the hook with the screen as presented, then hands out the next scripted
    // key; closed once the script has run out.
    KeyEvent read_key(const ScreenState& screen) override;
    void shutdown() override {}
    TerminalShape shape() const override { return shape_; }
    // The size and character set the terminal claims (80 x 25 with Braille unless set).
    void set_shape(TerminalShape shape) { shape_ = shape; }

    // Called each time the program waits for a key, before the key is handed out: the
    // place to look at a pop-up that is gone by the time the call returns.
    std::function<void(const ScreenState&)> at_key;

private:
    std::deque<KeyEvent> keys_;
    std::size_t presents_ = 0;
    TerminalShape shape_{};
};

// Installs a fresh terminal of kind T (a HeadlessTerminal, or a test's own kind of one)
// in the console, resets the cells, and returns it.
template <class T = HeadlessTerminal>
T& use_headless_terminal() {
    auto owned = std::make_unique<T>();
    T& terminal = *owned;
    reset_console();
    set_terminal(std::move(owned));
    return terminal;
}

}  // namespace vexlor
