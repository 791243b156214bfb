#include "ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

/// Forks with a pipe from the child to the parent; in the child, runs `child` with the pipe's
/// writing end. Returns the child's id and the reading end.
std::pair<pid_t, int> forkWithPipe(const std::function<void(int out)>& child) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {
        ::close(ends[0]);
        // Dies with the test; a parent already gone before this line is caught by the check after it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        child(ends[1]);
        ::_exit(0);
    }
    ::close(ends[1]);
    return {pid, ends[0]};
}

} // namespace

ChildProcess ChildProcess::run(const std::function<void(int out)>& body) {
    const auto [pid, in] = forkWithPipe(body);
    return ChildProcess(pid, in);
}

ChildProcess ChildProcess::start(const std::vector<std::string>& argv) {
    const auto [pid, in] = forkWithPipe([&argv](int out) {
        std::vector<char*> arguments;
        for (const std::string& argument : argv)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        ::dup2(out, STDOUT_FILENO);
        ::execv(arguments[0], arguments.data());
        std::perror(arguments[0]);
    });
    return ChildProcess(pid, in);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), in_(other.in_), pending_(std::move(other.pending_)) {
    other.pid_ = -1;
    other.in_ = -1;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) kill();
    if (in_ >= 0) ::close(in_);
}

std::optional<std::string> ChildProcess::takeLine() {
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return line;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (std::optional<std::string> line = takeLine()) return line;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{in_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
        char buffer[4096];
        const ssize_t got = ::read(in_, buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> ChildProcess::kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    // The child is gone, so the pipe holds all it ever wrote: read to its end.
    char buffer[4096];
    for (ssize_t got; (got = ::read(in_, buffer, sizeof buffer)) > 0;)
        pending_.append(buffer, static_cast<std::size_t>(got));
    std::vector<std::string> lines;
    while (std::optional<std::string> line = takeLine())
        lines.push_back(std::move(*line));
    return lines;
}

void writeLine(int out, const std::string& text) {
    const std::string line = text + "\n";
    // Shorter than the pipe's atomic size: one write, so a kill never leaves half a line.
    if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(1);
}

} // namespace testing_support
