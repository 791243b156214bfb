#pragma once
// A child process that reports its progress as lines on a pipe, and that a test may kill with SIGKILL
// at any moment, as a phone kills an app: no handler runs, no buffer is flushed, no file is closed.
//
//   ChildProcess child = ChildProcess::run([](int out) { ... writeLine(out, "saved 1"); ... });
//   child.readLine(seconds(10));     // the first report: the child is at work
//   std::vector<std::string> rest = child.kill();
//
// The child dies with the test process too, so a failed test never leaves one behind.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class ChildProcess {
  public:
    /// Forks; the child runs `body` with the pipe's writing end and then ends without unwinding.
    /// The child must not return into the test framework, so `body` normally runs until killed.
    static ChildProcess run(const std::function<void(int out)>& body);
    /// Starts a program (`argv[0]` is its path) with its standard output on the pipe.
    static ChildProcess start(const std::vector<std::string>& argv);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ~ChildProcess();

    /// The next whole line, without its line feed; nothing when the output ended or `limit` passed.
    std::optional<std::string> readLine(std::chrono::milliseconds limit);
    /// Kills the child with SIGKILL, waits for it, and gives back the whole lines it wrote but the
    /// test had not read yet.
    std::vector<std::string> kill();

  private:
    ChildProcess(pid_t pid, int in) : pid_(pid), in_(in) {}
    std::optional<std::string> takeLine();

    pid_t pid_ = -1;
    int in_ = -1;
    std::string pending_;
};

/// Writes `text` and a line feed to `out` in one call; for the child's progress reports.
void writeLine(int out, const std::string& text);

} // namespace testing_support
