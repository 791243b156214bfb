#pragma once
// A port on 127.0.0.1 where nothing listens, held by this process: connecting to it is refused at once,
// and no other server (of this process or of a test running beside it) can take it while it is held.
//
//     testing_support::ClosedPort closed;
//     request.url = closed.url("/images_en/images_en.txt"); // fails with "connection refused"
//
// A bare port number such as 1 gives no such promise: a machine may run something there.

#include <string>
#include <string_view>

namespace testing_support {

class ClosedPort {
  public:
    /// Throws std::runtime_error when no port can be held.
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>", with no trailing '/'.
    std::string baseUrl() const;
    std::string url(std::string_view path) const { return baseUrl() + std::string(path); }

  private:
    int socket_ = -1;
    int port_ = 0;
};

/// The content address every test process starts with (see TestEnvironment.h): one closed port for the
/// life of the process.
const std::string& closedContentUrl();

} // namespace testing_support
