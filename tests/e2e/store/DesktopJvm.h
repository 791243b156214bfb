#pragma once
// The desktop host's Java side in the test's own process, for the end-to-end runs that need the host's
// store: a Java VM with the host's classes (and a windowless set-up of them) on its class path. Start
// it inside the child process of a run (ChildProcess.h): a process holds one VM for its whole life.

#include <string>

namespace e2e {

class DesktopJvm {
  public:
    /// Starts the VM and installs the desktop host's services and store for `dataFolder`, with a
    /// market that pays at once. Throws std::runtime_error when the VM does not start.
    explicit DesktopJvm(const std::string& dataFolder);

    /// The VM, for LaunchOptions::javaVm.
    void* vm() const { return vm_; }
    /// Waits until the store has handed every event so far to the library; the next frame delivers them.
    void flushStoreEvents() const;

  private:
    void callStatic(const char* method, const char* signature, const std::string* text) const;

    void* vm_ = nullptr;
};

} // namespace e2e
