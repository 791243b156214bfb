#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

constexpr unsigned kChildAlarmSeconds = 600;

// Failures of the running test so far; the child inherits the parent's, and reports only its own.
int failureCount() {
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failures += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

[[noreturn]] void runAsChild(const std::function<void()>& body) {
    ::alarm(kChildAlarmSeconds);
    const int inherited = failureCount();
    try {
        body();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the game run threw: " << error.what();
    }
    std::fflush(nullptr);
    // exit, not _exit: a leak checker reports when the process ends.
    std::exit(failureCount() > inherited ? 1 : 0);
}

} // namespace

void expectCleanRun(const std::function<void()>& body) {
    std::fflush(nullptr); // nothing buffered may be written twice
    const pid_t child = ::fork();
    ASSERT_NE(child, -1) << "fork failed: " << std::strerror(errno);
    if (child == 0) runAsChild(body);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << "the game's process was killed by signal " << WTERMSIG(status) << " ("
                      << strsignal(WTERMSIG(status)) << ")";
        return;
    }
    const int exitCode = WEXITSTATUS(status);
    EXPECT_EQ(exitCode, 0) << "the game's run failed; its report is above";
}

} // namespace e2e
