#include "system/print_spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "system/stop_signals.h"

extern char** environ;

namespace vexlor {
namespace {

constexpr const char* spooler_command = "lp";
constexpr const char* job_title = "Vexlor ship list";

// Whether `name` is an executable file in one of PATH's directories (an empty entry
// is the current directory, as for the shell).
bool on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/bin:/usr/bin";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// The `lp` processes left to finish on their own, reaped by the SIGCHLD handler as they
// end. A slot holds a process id or 0.
constexpr int handed_over_slots = 32;
volatile std::sig_atomic_t handed_over[handed_over_slots] = {};

void reap_handed_over() {
    for (volatile std::sig_atomic_t& slot : handed_over) {
        const pid_t pid = slot;
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) != 0) slot = 0;
    }
}

extern "C" void on_child_ended(int) {
    const int saved = errno;
    reap_handed_over();
    errno = saved;
}

// Leaves `pid` to finish; it is reaped when it ends. Were every slot taken by an `lp`
// that never ends, this one would stay a zombie once it ends, which harms nothing.
void hand_over(pid_t pid) {
    static bool installed = false;
    if (!installed) {
        struct sigaction action {};
        action.sa_handler = on_child_ended;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigaction(SIGCHLD, &action, nullptr);
        installed = true;
    }
    for (volatile std::sig_atomic_t& slot : handed_over) {
        if (slot == 0) {
            slot = pid;
            break;
        }
    }
    reap_handed_over();  // it may have ended before it was in a slot
}

// An anonymous file holding `bytes`, read from its start; -1 if none can be made.
int memory_file(const char* name, const std::vector<std::uint8_t>& bytes = {}) {
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    lseek(fd, 0, SEEK_SET);
    return fd;
}

// What `fd` holds, from its start.
std::string contents(int fd) {
    std::string text;
    char chunk[4096];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return text;
        text.append(chunk, static_cast<std::size_t>(n));
        at += n;
    }
}

// The first line of `text` that holds more than blanks, without its line end.
std::string first_line(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos) return line;
        start = end + 1;
    }
    return {};
}

// The destination of "request id is desk-7 (1 file(s))": the request id without its
// job number. When lp says nothing of the kind, its default destination.
std::string destination(const std::string& said) {
    constexpr const char* lead = "request id is ";
    const std::size_t at = said.find(lead);
    if (at == std::string::npos) return "default printer";
    const std::size_t start = at + std::strlen(lead);
    std::string id = said.substr(start, said.find_first_of(" \r\n", start) - start);
    const std::size_t dash = id.rfind('-');
    if (dash != std::string::npos && dash > 0 && dash + 1 < id.size() &&
        id.find_first_not_of("0123456789", dash + 1) == std::string::npos) {
        id.resize(dash);
    }
    return id.empty() ? "default printer" : id;
}

// How `lp` ended, for a job it did not take.
std::string failure(int wait_status, const std::string& errors, const std::string& said) {
    for (const std::string* text : {&errors, &said}) {
        const std::string line = first_line(*text);
        if (!line.empty()) return line;
    }
    if (WIFSIGNALED(wait_status)) return "lp ended by signal " + std::to_string(WTERMSIG(wait_status));
    return "lp ended with status " + std::to_string(WEXITSTATUS(wait_status));
}

void nap(long milliseconds) {
    timespec pause{0, milliseconds * 1'000'000};
    nanosleep(&pause, nullptr);  // a signal cuts it short, which is what the caller wants
}

// Descriptors that close themselves.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

class PrintSpooler : public PrinterPort {
public:
    explicit PrintSpooler(std::chrono::milliseconds patience) : patience_(patience) {}

    int status() override { return on_path(spooler_command) ? printer_ready : printer_timeout; }

    std::string trouble() override { return std::string(spooler_command) + " not found"; }

    int send(std::uint8_t byte) override {
        job_.push_back(byte);
        return printer_ready;
    }

    PrintOutcome finish_job() override {
        const std::vector<std::uint8_t> job = std::move(job_);
        job_.clear();
        const Fd input(memory_file("vexlor print job", job));
        const Fd said(memory_file("lp output"));
        const Fd errors(memory_file("lp errors"));
        if (input.fd < 0 || said.fd < 0 || errors.fd < 0) {
            return {PrintOutcome::Kind::failed, std::string("cannot hold the job: ") + std::strerror(errno)};
        }
        pid_t pid = -1;
        const int failed = start_lp(input.fd, said.fd, errors.fd, pid);
        if (failed != 0) return {PrintOutcome::Kind::failed, "cannot start lp: " + std::string(std::strerror(failed))};

        int wait_status = 0;
        if (!wait_for(pid, wait_status)) {
            hand_over(pid);
            return {PrintOutcome::Kind::handed_over, {}};
        }
        if (WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0) {
            return {PrintOutcome::Kind::printed, destination(contents(said.fd))};
        }
        return {PrintOutcome::Kind::failed, failure(wait_status, contents(errors.fd), contents(said.fd))};
    }

private:
    // Starts `lp` with the job on its standard input, in a process group of its own so
    // that a hang-up of the terminal does not end a job that was handed over.
    static int start_lp(int input, int said, int errors, pid_t& pid) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, said, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);  // the program ignores it; lp should not
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
        char* argv[] = {const_cast<char*>(spooler_command), const_cast<char*>("-t"), const_cast<char*>(job_title),
                        nullptr};
        const int failed = posix_spawnp(&pid, spooler_command, &actions, &attributes, argv, environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return failed;
    }

    // Waits for `pid` to end, at most the patience and no longer once a stop is asked
    // for. True, with its wait status, when it ended.
    bool wait_for(pid_t pid, int& wait_status) const {
        const auto give_up = std::chrono::steady_clock::now() + patience_;
        for (;;) {
            const pid_t ended = waitpid(pid, &wait_status, WNOHANG);
            if (ended == pid) return true;
            if (ended < 0 && errno != EINTR) {
                wait_status = 0;  // reaped elsewhere: nothing is known of how it went
                return true;
            }
            if (stop_requested() || std::chrono::steady_clock::now() >= give_up) return false;
            nap(20);
        }
    }

    std::chrono::milliseconds patience_;
    std::vector<std::uint8_t> job_;
};

}  // namespace

std::unique_ptr<PrinterPort> make_print_spooler(std::chrono::milliseconds patience) {
    return std::make_unique<PrintSpooler>(patience);
}

}  // namespace vexlor
