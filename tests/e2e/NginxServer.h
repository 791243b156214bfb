#pragma once
// Debian's nginx serving a folder with the production configuration that docs/deploy-content.md
// gives, taken from the document itself: only its address, its root and its log's path are changed,
// to 127.0.0.1 on a free port, the folder, and a prefix of the server's own. nginx runs as a process of
// the test's, with that prefix for its temporary folders, its pid file and its logs, so it needs no
// privilege and writes nothing outside the prefix; tests run as root start it as "nobody". The folder
// it serves must be readable by that account.

#include "TestPaths.h"

#include <string>
#include <sys/types.h>

namespace e2e {

class NginxServer {
  public:
    /// Starts nginx on `root` and waits until it listens. Throws std::runtime_error, with nginx's
    /// error log, when the document has no configuration to take or nginx does not start.
    explicit NginxServer(const std::string& root);
    /// Stops nginx and waits for it.
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    int port() const { return port_; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    bool listens() const;

    testing_support::ScratchFolder prefix_;
    int port_ = 0;
    pid_t pid_ = -1;
};

} // namespace e2e
