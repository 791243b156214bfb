#pragma once
// Runs one game in a child process of its own: the library keeps its settings and its game state for
// the whole process, and a crash of the game must fail the test, not end the test run.
//
//     expectCleanRun([&] { LibraryHost host(options); ... EXPECT_...; });
//
// The body's assertions are reported by the child as it runs (on the shared output); the child then
// exits with 1 when any failed. Threads, servers and the library are made inside the body, so the
// child starts from a process with one thread.

#include <functional>

namespace e2e {

/// Runs `body` in a forked child and expects it to exit normally with status 0: no assertion failed,
/// nothing crashed, nothing leaked where a leak checker watches the process. The child is stopped by
/// an alarm after ten minutes so that a frozen game cannot hang the run.
void expectCleanRun(const std::function<void()>& body);

} // namespace e2e
