#include "ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

ClosedPort::ClosedPort() {
    // Bound and never listening: the system gives this port to no other socket that asks for a free
    // one, and answers every connection with a reset.
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_ < 0) throw std::runtime_error("closed port: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        throw std::runtime_error("closed port: cannot bind on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
    ::close(socket_);
}

std::string ClosedPort::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

const std::string& closedContentUrl() {
    static const ClosedPort* const port = new ClosedPort(); // held until the process ends
    static const std::string url = port->baseUrl();
    return url;
}

} // namespace testing_support
