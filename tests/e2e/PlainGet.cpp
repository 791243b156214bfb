#include "PlainGet.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace e2e {

namespace {

std::string exchange(int port, const std::string& request) {
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    if (client < 0) return {};
    timeval limit{.tv_sec = 30, .tv_usec = 0}; // a server that never answers fails the test, not hangs it
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(client, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        char chunk[65536];
        for (ssize_t got; (got = ::recv(client, chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(client);
    return answer;
}

} // namespace

PlainAnswer plainGet(int port, const std::string& path) {
    const std::string answer = exchange(port, "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    PlainAnswer parsed;
    const std::string head = "HTTP/1.";
    const std::size_t headersEnd = answer.find("\r\n\r\n");
    if (!answer.starts_with(head) || answer.size() < head.size() + 6 || headersEnd == std::string::npos)
        return parsed;
    parsed.status = std::stoi(answer.substr(head.size() + 2, 3));
    parsed.body = answer.substr(headersEnd + 4);
    return parsed;
}

} // namespace e2e
