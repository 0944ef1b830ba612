#include "system/stop_signals.h"

#include <fcntl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

#include "system/key_path.h"

namespace vexlor {
namespace {

// How long blocked terminal output may hold up a requested stop.
constexpr suseconds_t output_grace_us = 200'000;

volatile std::sig_atomic_t stop = 0;
volatile std::sig_atomic_t writing = 0;
volatile std::sig_atomic_t modes_known = 0;
termios start_modes{};

void arm_grace_timer() {
    itimerval once{};
    once.it_value.tv_usec = output_grace_us;
    setitimer(ITIMER_REAL, &once, nullptr);
}

// Only calls that are safe in a signal handler from here on.
void divert_output() {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    dup2(null, STDOUT_FILENO);
    close(null);
    if (modes_known) tcsetattr(STDIN_FILENO, TCSANOW, &start_modes);
}

extern "C" void on_stop(int) {
    const int saved = errno;
    stop = 1;
    if (writing) arm_grace_timer();
    errno = saved;
}

extern "C" void on_grace_over(int) {
    const int saved = errno;
    if (writing) divert_output();
    errno = saved;
}

void install(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait in a system call returns, and its caller looks at the flag.
    sigaction(number, &action, nullptr);
}

}  // namespace

void catch_stop_signals() {
    if (!modes_known && tcgetattr(STDIN_FILENO, &start_modes) == 0) modes_known = 1;
    // Keys never raise these in raw mode; sent from outside, each ends the program as
    // Escape would.
    for (int number : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) install(number, on_stop);
    install(SIGALRM, on_grace_over);
    std::signal(SIGPIPE, SIG_IGN);
    ignore_file_size_signal();
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

VEXLOR_KEY_PATH bool stop_requested() { return stop != 0; }

VEXLOR_KEY_PATH TerminalOutput::TerminalOutput() {
    writing = 1;
    if (stop) arm_grace_timer();
}

TerminalOutput::~TerminalOutput() { writing = 0; }

}  // namespace vexlor
