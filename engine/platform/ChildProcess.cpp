/*
 * Starts a program with posix_spawn and follows it by pid until waitpid collects its exit status.
 * A positive pid_ means a child that has not been reaped; Running polls it, Wait blocks on it, and
 * both pass the status to Reaped, which clears pid_ and stores the code. The destructor and move
 * assignment call Kill, so a child still running is ended rather than left behind.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace engine {

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Kill();
}

// The source's pid_ becomes 0, so only one object signals and reaps the child.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)), done_(other.done_), exitCode_(other.exitCode_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (pid_ > 0) Kill();
        pid_ = std::exchange(other.pid_, 0);
        done_ = other.done_;
        exitCode_ = other.exitCode_;
    }
    return *this;
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& stdoutFile, const std::string& stderrFile,
                         std::string& error) {
    if (pid_ > 0) {
        error = "already running";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int flags = O_WRONLY | O_CREAT | O_APPEND;
    if (!stdoutFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(), flags, 0644);
    if (!stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), flags, 0644);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of all, which must stay unchanged until the spawn
    // returns.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so strerror takes rc and not errno.
    if (rc != 0) {
        error = "cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    done_ = false;
    exitCode_ = -1;
    return true;
}

void ChildProcess::Reaped(int status) {
    pid_ = 0;
    done_ = true;
    // An exit with 3 gives 3; an end by SIGKILL (9) gives 128 + 9 = 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status)
                                  : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : 1);
}

bool ChildProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    // A failed waitpid, as when the child was already collected elsewhere, counts as ended: 1 << 8
    // is the wait status of exit code 1. EINTR keeps pid_, so the next call asks again.
    if (r == pid_)
        Reaped(status);
    else if (r < 0 && errno != EINTR)
        Reaped(1 << 8);
    return pid_ > 0;
}

int ChildProcess::Wait() {
    while (pid_ > 0) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, 0);
        if (r == pid_)
            Reaped(status);
        else if (r < 0 && errno != EINTR)
            Reaped(1 << 8);
    }
    return exitCode_;
}

void ChildProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Up to 50 waits of 10 ms give about half a second; Running reaps a child that ends in time,
    // and pid_ is then 0.
    for (int i = 0; i < 50 && Running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

std::string ChildProcess::SelfPath() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminator, so the string takes its length from n.
    if (n <= 0) return "";
    return std::string(buf, static_cast<size_t>(n));
}

int ChildProcess::ParentId() {
    return static_cast<int>(getppid());
}

}  // namespace engine
