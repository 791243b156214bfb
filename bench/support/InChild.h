#pragma once
// Runs a piece of a benchmark in a fresh child process and brings its plain result back over a pipe.
// The game launches once per process, and memory or threads one run leaves behind must not weigh on
// the next, so each measured game runs in a child of its own.
//
//     Figures figures;
//     if (!inChild([](Figures& out) { return playAndMeasure(out); }, figures)) skip();

#include <cstdlib>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace bench_support {

/// Calls `work(result)` in a child; true when it returned true and its result came back whole.
template <class Result, class Work> bool inChild(Work&& work, Result& result) {
    static_assert(std::is_trivially_copyable_v<Result>, "the result crosses a pipe as bytes");
    int channel[2];
    if (pipe(channel) != 0) std::abort();
    const pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        close(channel[0]);
        Result measured{};
        const bool told = work(measured) && write(channel[1], &measured, sizeof measured) ==
                                                static_cast<ssize_t>(sizeof measured);
        _exit(told ? 0 : 1); // the game is measured: no need to take it down piece by piece
    }
    close(channel[1]);
    const bool read = ::read(channel[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace bench_support
