#pragma once

#include <string>
#include <vector>

namespace engine {

// Another program run beside this one (on desktops: a process), its output sent to files;
// the owner polls it and may end it. Ending the owner ends an unfinished child.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;

    // Starts program with args (not through a shell: every argument reaches it as it is), its
    // standard output and error appended to the named files ("" leaves them with this
    // process's). False, with a reason in error, when it cannot start.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::string& stdoutFile, const std::string& stderrFile, std::string& error);
    // Whether it still runs; reaps it once it has ended.
    bool Running();
    // Waits for the end; the exit code, or 128 + signal when a signal ended it.
    int Wait();
    // Ends it (a terminate request, then a kill after a short grace) and reaps it.
    void Kill();
    // Valid once it is no longer running.
    int ExitCode() const { return exitCode_; }
    bool Started() const { return pid_ > 0 || done_; }

    // This running program's own file (so it can start copies of itself); "" when unknown.
    static std::string SelfPath();
    // The process that started this one; it changes when that process has ended.
    static int ParentId();

  private:
    void Reaped(int status);
    int pid_ = 0;
    bool done_ = false;
    int exitCode_ = -1;
};

}  // namespace engine
