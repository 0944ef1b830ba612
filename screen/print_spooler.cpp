#include "screen/print_spooler.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace vexlor {
namespace {

constexpr const char* spooler_command = "lp";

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

// Writes all of `bytes` to `fd`. A reader that went away gives EPIPE rather than the
// signal that would end the program.
void write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the spooler is gone: the rest of the job is lost
        done += static_cast<std::size_t>(n);
    }
    sigaction(SIGPIPE, &previous, nullptr);
}

class PrintSpooler : public PrinterPort {
public:
    ~PrintSpooler() override { finish_job(); }

    int status() override { return on_path(spooler_command) ? printer_ready : printer_timeout; }

    int send(std::uint8_t byte) override {
        if (!job_open_) start_job();
        if (pipe_fd_ < 0) return printer_timeout;
        pending_.push_back(byte);
        if (pending_.size() >= flush_size) flush();
        return printer_ready;
    }

    void finish_job() override {
        if (!job_open_) return;
        flush();
        if (pipe_fd_ >= 0) close(pipe_fd_);
        pipe_fd_ = -1;
        if (child_ > 0) {
            int status = 0;
            while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        child_ = -1;
        job_open_ = false;
    }

private:
    static constexpr std::size_t flush_size = 4096;

    // Starts `lp` with a pipe on its standard input. On failure the job stays open
    // without a pipe, so its bytes are dropped without starting `lp` again.
    void start_job() {
        job_open_ = true;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        char* argv[] = {const_cast<char*>(spooler_command), nullptr};
        pid_t pid = -1;
        const int failed = posix_spawnp(&pid, spooler_command, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        if (failed != 0) {
            close(fds[1]);
            return;
        }
        child_ = pid;
        pipe_fd_ = fds[1];
    }

    void flush() {
        if (pipe_fd_ >= 0 && !pending_.empty()) write_all(pipe_fd_, pending_);
        pending_.clear();
    }

    bool job_open_ = false;
    int pipe_fd_ = -1;
    pid_t child_ = -1;
    std::vector<std::uint8_t> pending_;
};

}  // namespace

std::unique_ptr<PrinterPort> make_print_spooler() { return std::make_unique<PrintSpooler>(); }

}  // namespace vexlor
