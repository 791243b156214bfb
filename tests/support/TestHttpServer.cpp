#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {
using namespace std::chrono_literals;

// Bounds for every loop, so that a confused client cannot keep the server alive.
constexpr auto kPollStep = 20ms;
constexpr auto kLongestRequestRead = 5s;
constexpr auto kLongestStall = 60s;
constexpr std::size_t kLongestRequestHead = 16 * 1024;

const char* reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// The length is a parameter because it need not match what is sent: TruncatedBody announces the
// full size and sends half.
std::string head(const TestHttpServer::Route& route, std::size_t contentLength) {
    return "HTTP/1.1 " + std::to_string(route.status) + " " + reasonPhrase(route.status) +
           "\r\nContent-Type: " + route.contentType + "\r\nContent-Length: " + std::to_string(contentLength) +
           "\r\nConnection: close\r\n\r\n";
}

// The request target of "GET /path HTTP/1.1", or empty when the head is not a request line.
std::string requestTarget(const std::string& requestHead) {
    const auto firstSpace = requestHead.find(' ');
    if (firstSpace == std::string::npos) return {};
    const auto secondSpace = requestHead.find(' ', firstSpace + 1);
    if (secondSpace == std::string::npos) return {};
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from position 4:
    // "/a".
    return requestHead.substr(firstSpace + 1, secondSpace - firstSpace - 1);
}
} // namespace

namespace {
// A TCP socket on 127.0.0.1 that others may bind beside while none of them listens.
int sharedPortSocket() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Both sockets need this option before they bind, or the second bind to the same port fails.
    if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    return fd;
}
} // namespace

TestHttpServer::TestHttpServer() {
    // The port is held twice: by the listener, and by a socket that only binds it and stays until the
    // server goes. After stop() the port is closed but still ours, so connections to it are refused
    // rather than reaching a server that a test running beside this one has opened since.
    reserve_ = sharedPortSocket();
    listener_ = sharedPortSocket();
    if (reserve_ < 0 || listener_ < 0) {
        if (reserve_ >= 0) ::close(reserve_);
        if (listener_ >= 0) ::close(listener_);
        throw std::runtime_error("test server: no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system picks a free port
    socklen_t length = sizeof address;
    // The order matters: binding port 0 makes the system choose, getsockname writes the chosen
    // port back into `address`, and the listener then binds that same port. Listening comes last,
    // since the second bind is only allowed while neither socket listens.
    if (::bind(reserve_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(reserve_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        ::close(listener_);
        ::close(reserve_);
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the loop uses the listener at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
    stop();
    ::close(reserve_);
}

std::string TestHttpServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void TestHttpServer::setRoute(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::vector<std::string> TestHttpServer::requestedPaths() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

int TestHttpServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    // The match is exact and a query string belongs to the target, so "/a?x=1" does not count
    // towards "/a".
    for (const auto& asked : requested_)
        count += asked == path ? 1 : 0;
    return count;
}

void TestHttpServer::release(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        released_.insert(path);
    }
    stopped_.notify_all();
}

void TestHttpServer::stop() {
    {
        std::lock_guard lock(mutex_);
        // A later call, such as the destructor's after a test's own stop(), ends here; joining a
        // thread twice would throw.
        if (stopping_) return;
        stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor polls listener_, so it has to finish before that descriptor is closed.
    acceptor_.join();
    ::close(listener_);
    // No new connection threads can appear once the acceptor is gone.
    for (auto& connection : connections_)
        connection.join();
}

bool TestHttpServer::waitUnlessStopping(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value, so true means the time passed without a stop. A
    // duration of 0ms makes this a plain check of the flag under the lock.
    return !stopped_.wait_for(lock, duration, [this] { return stopping_; });
}

bool TestHttpServer::waitUntilReleased(const std::string& path) {
    std::unique_lock lock(mutex_);
    stopped_.wait_for(lock, kLongestStall, [&] { return stopping_ || released_.count(path) != 0; });
    // Checked again because the wait also ends on timeout; a stop wins over a release.
    return !stopping_ && released_.count(path) != 0;
}

void TestHttpServer::acceptLoop() {
    while (waitUnlessStopping(0ms)) {
        pollfd ready{listener_, POLLIN, 0};
        // The short timeout brings the loop back to the stop check even when no client connects.
        if (::poll(&ready, 1, static_cast<int>(kPollStep.count())) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] {
            // serve() returns early from several places, so the descriptor is closed here, once,
            // for all of them.
            serve(connection);
            ::close(connection);
        });
    }
}

bool TestHttpServer::sendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

void TestHttpServer::serve(int connection) {
    std::string request;
    const auto readDeadline = std::chrono::steady_clock::now() + kLongestRequestRead;
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!waitUnlessStopping(0ms) || std::chrono::steady_clock::now() > readDeadline ||
            request.size() > kLongestRequestHead)
            return;
        pollfd ready{connection, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(kPollStep.count())) <= 0) continue;
        char buffer[2048];
        const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) return;
        request.append(buffer, static_cast<std::size_t>(received));
    }

    const std::string path = requestTarget(request);
    Route route{.status = 404, .body = "not found", .contentType = "text/plain"};
    {
        std::lock_guard lock(mutex_);
        requested_.push_back(path);
        if (auto found = routes_.find(path); found != routes_.end()) route = found->second;
    }
    if (!waitUnlessStopping(route.delay)) return;

    switch (route.behaviour) {
    case Behaviour::Answer:
        sendAll(connection, head(route, route.body.size()) + route.body);
        break;
    case Behaviour::CloseWithoutAnswer:
        break;
    case Behaviour::TruncatedBody:
        sendAll(connection, head(route, route.body.size()) + route.body.substr(0, route.body.size() / 2));
        break;
    case Behaviour::SlowDrip: {
        const std::string answer = head(route, route.body.size()) + route.body;
        for (char byte : answer)
            if (!sendAll(connection, std::string_view(&byte, 1)) || !waitUnlessStopping(route.dripInterval))
                break;
        break;
    }
    case Behaviour::Stall:
        waitUnlessStopping(kLongestStall);
        break;
    case Behaviour::Hold:
        if (waitUntilReleased(path)) sendAll(connection, head(route, route.body.size()) + route.body);
        break;
    case Behaviour::Endless:
        sendEndlessly(connection, route);
        break;
    }
}

void TestHttpServer::sendEndlessly(int connection, const Route& route) {
    const std::string start =
        "HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType + "\r\nConnection: close\r\n\r\n";
    if (route.body.empty() || !sendAll(connection, start)) return;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        if (!sendAll(connection, route.body)) return; // the peer gave up
        std::lock_guard lock(mutex_);
        endlessBytesSent_ += route.body.size();
    }
}

std::size_t TestHttpServer::endlessBytesSent() const {
    std::lock_guard lock(mutex_);
    return endlessBytesSent_;
}

} // namespace testing_support
