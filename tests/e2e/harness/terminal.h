#pragma once
// A program running on a pseudo-terminal, its output shown by an emulator. A scenario
// reads as: start, press keys, look at cells, end.
//
//   e2e::Terminal t({.program = VEXLOR_BINARY, .args = {"game", "5"}, .dir = host});
//   t.settle();
//   t.press(e2e::Key::page_down, 2);
//   EXPECT_EQ(t.cell(3, 4).attr(), 0x13) << t.dump();
//
// Every wait is bounded. A wait for a child that never settles or never exits reports
// false or nothing, and the destructor kills a child that is still running, so a hung
// program fails its test instead of hanging the suite.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/emulator.h"

namespace e2e {

using std::chrono::milliseconds;

struct Launch {
    std::string program{};
    std::vector<std::string> args{};
    std::string dir = ".";
    std::string term = "xterm-256color";
    int cols = 80;
    int rows = 25;
    std::vector<std::string> env{};  // extra "NAME=value" entries; LANG is C.UTF-8 unless set here
    // Run as an ordinary user ("nobody") when the tests run as root, for the checks of
    // permissions that root would pass anyway.
    bool ordinary_user = false;
    // Run under a stand-in for a job-control shell: the program in a process group of its
    // own in the terminal's foreground, its parent the session leader. Only then does a
    // stop signal stop it (the system drops one sent to a group that no shell could
    // continue).
    bool job_control = false;
    // The processor the program runs on alone (-1: wherever the system puts it): a
    // benchmark puts the programs it compares on the same one.
    int cpu = -1;
};

// The user that ordinary_user runs as.
constexpr uid_t ordinary_uid = 65534;

// Output has settled once nothing has come for `quiet` while the child sleeps; waiting
// gives up at `bound`.
struct Settle {
    milliseconds quiet{150};
    milliseconds bound{5000};
};

struct Exit {
    int code = -1;   // the exit status, when the child ended by itself
    int signal = 0;  // the signal that ended it, else 0
};

class Terminal {
public:
    explicit Terminal(const Launch& launch);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Keys, sent as the terminal sends them. press() and type() wait for the output to
    // settle after each key and fail the running test (with a dump) if it does not.
    void press(Key key, int times = 1);
    void send_key(Key key);  // the key's bytes alone, no waiting
    void type(std::string_view text);  // plain text and control bytes, as typed
    void send(std::string_view bytes);  // raw bytes to the program, no waiting
    // Another program writes `bytes` to the terminal (as a background job or a wall
    // message would), behind the program's back.
    void write_from_outside(std::string_view bytes);
    bool settle(Settle wait = {});
    // Waits, at most `bound`, until the screen shows `utf8` somewhere.
    bool wait_for(std::string_view utf8, milliseconds bound = milliseconds{5000});

    // What the player sees.
    const Emulator& screen() const { return emulator_; }
    Cell cell(int col, int row) const { return emulator_.cell(col, row); }
    std::string text(int col, int row, int len = -1) const { return emulator_.text(col, row, len); }
    std::string row_text(int row) const { return emulator_.row_text(row); }
    Cursor cursor() const { return emulator_.cursor(); }
    std::string dump() const { return emulator_.dump(); }

    // Everything the program wrote, byte for byte (with the terminal's own line-end
    // translation: a "\n" arrives as "\r\n").
    const std::string& output() const { return output_; }
    std::size_t bytes_received() const { return output_.size(); }
    // When the last read from the pty returned, before its bytes went into the emulator:
    // a timing of the program's output should not include the emulator's work.
    std::chrono::steady_clock::time_point last_read_at() const { return last_read_at_; }

    // The pty's line modes as the program left them.
    bool echo() const;
    bool canonical() const;
    // Whether the pty's line modes are exactly the ones it had before the program started
    // (every flag and control character), as a shell expects them back.
    bool modes_as_found() const;

    // The terminal changes size: the emulator first, then the pty, whose kernel sends
    // SIGWINCH to the program.
    void resize(int cols, int rows);
    // The terminal window closes: the master side goes away and the program gets SIGHUP.
    void hang_up();
    // Sends `sig` to the program (under job control, to its process group, as the
    // terminal does).
    void signal(int sig);
    // Whether the program is stopped; waits at most `bound` for it to be so or not.
    bool wait_stopped(bool stopped, milliseconds bound = milliseconds{5000});
    // Waits at most `bound` for the child to end and reads the rest of its output. A child
    // still running at the bound is killed, and the result is empty.
    std::optional<Exit> wait_exit(milliseconds bound = milliseconds{5000});
    bool running() const { return !exit_.has_value(); }
    pid_t pid() const { return pid_; }

private:
    bool read_some(milliseconds timeout);
    bool child_asleep() const;
    char program_state() const;
    pid_t program_pid() const;
    void reap(int wait_status);
    void kill_child();

    Emulator emulator_;
    int master_ = -1;
    int slave_ = -1;  // kept open here so the line modes can be read after the child ends
    pid_t pid_ = -1;
    bool job_control_ = false;
    std::string modes_found_;  // the pty's termios, byte for byte, before the start
    std::optional<Exit> exit_;
    std::string output_;
    std::chrono::steady_clock::time_point last_read_at_{};
};

std::string describe(const std::optional<Exit>& exit);

}  // namespace e2e
