#include "harness/terminal.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <sched.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The child's whole environment: nothing of the test runner's leaks in but the search
// path, the home directory and the sanitizers' settings.
std::vector<std::string> child_environment(const Launch& launch) {
    std::vector<std::string> env = {"PATH=/usr/local/bin:/usr/bin:/bin"};
    if (!launch.term.empty()) env.push_back("TERM=" + launch.term);
    for (const char* name : {"HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    bool has_lang = false;
    for (const std::string& entry : launch.env) has_lang = has_lang || entry.starts_with("LANG=");
    if (!has_lang) env.push_back("LANG=C.UTF-8");
    env.insert(env.end(), launch.env.begin(), launch.env.end());
    return env;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

// A terminal's line modes, byte for byte (zeroed first, so that padding compares too).
std::string modes_of(int fd) {
    termios modes;
    std::memset(&modes, 0, sizeof modes);
    if (tcgetattr(fd, &modes) != 0) return {};
    return std::string(reinterpret_cast<const char*>(&modes), sizeof modes);
}

void close_on_exec(int fd) { fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC); }

// In the child between fork and exec, under job control: this process stays as the
// shell (the session leader, waiting for the job and ending as it ends) and its child goes
// on to run the program, in a process group of its own in the terminal's foreground.
void run_as_job() {
    const pid_t job = fork();
    if (job < 0) _exit(124);
    if (job == 0) {
        setpgid(0, 0);
        // The program may change the line modes only once it is in the foreground.
        const timespec pause{0, 1000000};
        while (tcgetpgrp(STDIN_FILENO) != getpid()) nanosleep(&pause, nullptr);
        return;
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    while (waitpid(job, &status, 0) < 0)
        if (errno != EINTR) _exit(123);
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        kill(getpid(), WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 122);
}

// In the child between fork and exec: become the session leader of the pty, give it
// default signal handling, and run the program. Only calls that are safe after fork.
[[noreturn]] void become_program(int master, int slave, const Launch& launch, char* const* argv, char* const* envp) {
    close(master);
    if (login_tty(slave) != 0) _exit(126);
    if (launch.ordinary_user && geteuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(ordinary_uid) != 0 || setuid(ordinary_uid) != 0) _exit(125);
    }
    for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGCHLD, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU})
        std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (launch.cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(launch.cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(124);
    }
    if (launch.job_control) run_as_job();
    if (chdir(launch.dir.c_str()) == 0) execve(argv[0], argv, envp);
    const char* why = std::strerror(errno);
    if (write(STDERR_FILENO, "e2e harness: cannot start: ", 27) > 0 && write(STDERR_FILENO, why, std::strlen(why)) > 0) {
    }
    _exit(127);
}

}  // namespace

Terminal::Terminal(const Launch& launch) : emulator_(launch.cols, launch.rows), job_control_(launch.job_control) {
    std::vector<std::string> argv_text = {launch.program};
    argv_text.insert(argv_text.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> env_text = child_environment(launch);
    std::vector<char*> argv = pointers_to(argv_text);
    std::vector<char*> envp = pointers_to(env_text);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(launch.rows);
    size.ws_col = static_cast<unsigned short>(launch.cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    close_on_exec(master_);
    close_on_exec(slave_);
    termios modes{};
    tcgetattr(slave_, &modes);
    modes.c_iflag |= IUTF8;  // as a UTF-8 terminal starts
    tcsetattr(slave_, TCSANOW, &modes);
    modes_found_ = modes_of(slave_);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) become_program(master_, slave_, launch, argv.data(), envp.data());
    emulator_.on_output([this](std::string_view bytes) { send(bytes); });
}

Terminal::~Terminal() {
    if (running()) kill_child();
    if (master_ >= 0) close(master_);
    close(slave_);
}

void Terminal::send(std::string_view bytes) {
    while (master_ >= 0 && !bytes.empty()) {
        const ssize_t done = write(master_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

void Terminal::write_from_outside(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = write(slave_, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
}

void Terminal::press(Key key, int times) {
    for (int i = 0; i < times; ++i) {
        emulator_.press(key);
        if (!settle()) ADD_FAILURE() << "the program did not settle after a key\n" << dump();
    }
}

void Terminal::send_key(Key key) { emulator_.press(key); }

void Terminal::type(std::string_view text) {
    send(text);
    if (!settle()) ADD_FAILURE() << "the program did not settle after typing\n" << dump();
}

bool Terminal::read_some(milliseconds timeout) {
    if (master_ < 0) {
        poll(nullptr, 0, static_cast<int>(timeout.count()));
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(timeout.count())) <= 0) return false;
    if ((fd.revents & POLLIN) == 0) {
        poll(nullptr, 0, static_cast<int>(timeout.count()));  // a hung-up pty: nothing more will come
        return false;
    }
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    last_read_at_ = std::chrono::steady_clock::now();
    const std::string_view bytes(buffer, static_cast<std::size_t>(got));
    output_ += bytes;
    emulator_.feed(bytes);
    return true;
}

// Whether the child is blocked (waiting for a key, a timer, its end) rather than running
// or in the middle of disk work: a quiet pty only means "settled" while it sleeps.
bool Terminal::child_asleep() const {
    if (!running()) return true;
    const char state = program_state();
    return state != 'R' && state != 'D';
}

// The program's process: under job control the leader of the terminal's foreground group.
pid_t Terminal::program_pid() const {
    if (!job_control_) return pid_;
    const pid_t group = master_ >= 0 ? tcgetpgrp(master_) : -1;
    return group > 0 ? group : pid_;
}

// The program's state letter in /proc (R running, S sleeping, T stopped...), or 0.
char Terminal::program_state() const {
    std::ifstream stat("/proc/" + std::to_string(program_pid()) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const std::size_t name_end = line.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= line.size()) return 0;
    return line[name_end + 2];
}

bool Terminal::wait_stopped(bool stopped, milliseconds bound) {
    const auto start = Clock::now();
    while ((program_state() == 'T') != stopped) {
        if (Clock::now() - start >= bound) return false;
        read_some(milliseconds{10});
    }
    return true;
}

bool Terminal::settle(Settle wait) {
    const auto start = Clock::now();
    auto last_output = start;
    for (;;) {
        if (read_some(milliseconds{10}))
            last_output = Clock::now();
        else if (Clock::now() - last_output >= wait.quiet && child_asleep())
            return true;
        if (Clock::now() - start >= wait.bound) return false;
    }
}

bool Terminal::wait_for(std::string_view utf8_text, milliseconds bound) {
    const auto start = Clock::now();
    while (!emulator_.contains(utf8_text)) {
        if (Clock::now() - start >= bound) return false;
        read_some(milliseconds{10});
    }
    return true;
}

bool Terminal::echo() const {
    termios modes{};
    return tcgetattr(slave_, &modes) == 0 && (modes.c_lflag & ECHO) != 0;
}

bool Terminal::canonical() const {
    termios modes{};
    return tcgetattr(slave_, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
}

bool Terminal::modes_as_found() const {
    const std::string now = modes_of(slave_);
    return !now.empty() && now == modes_found_;
}

void Terminal::resize(int cols, int rows) {
    emulator_.resize(cols, rows);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

void Terminal::hang_up() {
    if (master_ < 0) return;
    close(master_);
    master_ = -1;
}

void Terminal::signal(int sig) {
    if (!running()) return;
    if (job_control_) kill(-program_pid(), sig);
    else kill(pid_, sig);
}

void Terminal::reap(int wait_status) {
    Exit result;
    if (WIFEXITED(wait_status)) result.code = WEXITSTATUS(wait_status);
    if (WIFSIGNALED(wait_status)) result.signal = WTERMSIG(wait_status);
    exit_ = result;
}

void Terminal::kill_child() {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reap(status);
}

std::optional<Exit> Terminal::wait_exit(milliseconds bound) {
    const auto start = Clock::now();
    while (running()) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            reap(status);
            break;
        }
        if (Clock::now() - start >= bound) {
            kill_child();
            return std::nullopt;
        }
        read_some(milliseconds{10});
    }
    settle(Settle{milliseconds{50}, milliseconds{1000}});  // the last bytes still in the pty
    return exit_;
}

std::string describe(const std::optional<Exit>& exit) {
    if (!exit) return "still running at the bound (killed)";
    if (exit->signal) return "ended by signal " + std::to_string(exit->signal);
    return "exit status " + std::to_string(exit->code);
}

}  // namespace e2e
