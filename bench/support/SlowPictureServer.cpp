#include "SlowPictureServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

constexpr std::size_t kLongestRequestHead = 8 * 1024;
constexpr int kBacklog = 64; // a level's four requests, and room for more

/// The head of the request on `connection`, up to its blank line; empty when none comes whole.
std::string readRequestHead(int connection) {
    // A client that goes quiet must not hold the server: reads give up after five seconds.
    const timeval patience{5, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string head;
    char chunk[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0 || head.size() > kLongestRequestHead) return {};
        head.append(chunk, static_cast<std::size_t>(got));
    }
    return head;
}

/// The path of "GET <path> HTTP/1.1", or empty.
std::string getPath(const std::string& head) {
    if (head.rfind("GET ", 0) != 0) return {};
    const std::size_t end = head.find(' ', 4);
    return end == std::string::npos ? std::string() : head.substr(4, end - 4);
}

std::string answer(const std::string* body) {
    const std::string status = body ? "200 OK" : "404 Not Found";
    const std::string bytes = body ? *body : std::string();
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(bytes.size()) +
           "\r\nConnection: close\r\n\r\n" + bytes;
}

void sendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t put = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) return;
        sent += static_cast<std::size_t>(put);
    }
}

[[noreturn]] void giveUp(const char* why) {
    std::perror(why);
    std::abort();
}

} // namespace

SlowPictureServer::SlowPictureServer(std::map<std::string, std::string> bodies,
                                     std::chrono::milliseconds latency)
    : bodies_(std::move(bodies)), latency_(latency) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) giveUp("picture server: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, kBacklog) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        giveUp("picture server: listen");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

SlowPictureServer::~SlowPictureServer() {
    ::shutdown(listener_, SHUT_RDWR); // ends the accept loop's wait
    acceptor_.join();
    std::unique_lock lock(mutex_);
    allServed_.wait(lock, [this] { return connectionsOpen_ == 0; });
    ::close(listener_);
}

std::string SlowPictureServer::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

int SlowPictureServer::picturesServed() const {
    std::lock_guard lock(mutex_);
    return picturesServed_;
}

void SlowPictureServer::acceptLoop() {
    for (;;) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0 && (errno == EINTR || errno == ECONNABORTED)) continue;
        if (connection < 0) return; // shut down
        {
            std::lock_guard lock(mutex_);
            ++connectionsOpen_;
        }
        // Detached: the destructor waits for the count of open connections instead.
        std::thread([this, connection] { serve(connection); }).detach();
    }
}

void SlowPictureServer::serve(int connection) {
    const std::string path = getPath(readRequestHead(connection));
    if (!path.empty()) {
        std::this_thread::sleep_for(latency_);
        const auto found = bodies_.find(path);
        const bool known = found != bodies_.end();
        sendAll(connection, answer(known ? &found->second : nullptr));
        if (known) {
            std::lock_guard lock(mutex_);
            ++picturesServed_;
        }
    }
    ::close(connection);
    // Notified under the lock: once the destructor sees the last connection gone, no thread touches
    // this server again.
    std::lock_guard lock(mutex_);
    --connectionsOpen_;
    allServed_.notify_all();
}
