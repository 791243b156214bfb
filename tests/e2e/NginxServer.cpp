#include "NginxServer.h"

#include "GameFiles.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int freePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("the documented configuration has no \"" + from + "\"");
    text.replace(at, from.size(), to);
}

/// The server block of the document, with its address, root and log changed for this run.
std::string documentedServer(int port, const std::string& root, const std::string& prefix) {
    const std::string document = readFile(testing_support::sourcePath("docs/deploy-content.md"));
    const std::string fence = "```nginx\n";
    const std::size_t start = document.find(fence);
    const std::size_t end = start == std::string::npos ? start : document.find("```", start + fence.size());
    if (end == std::string::npos) throw std::runtime_error("docs/deploy-content.md holds no nginx block");
    std::string server = document.substr(start + fence.size(), end - start - fence.size());
    replaceOnce(server, "listen 80;", "listen 127.0.0.1:" + std::to_string(port) + ";");
    replaceOnce(server, "root /srv/lexiview/content;", "root " + root + ";");
    replaceOnce(server, "/var/log/nginx/lexiview-content.access.log", prefix + "logs/access.log");
    return server;
}

/// The whole configuration: the process's own pid file, logs and temporary folders, then the server.
std::string configuration(const std::string& prefix, const std::string& server) {
    std::string text = "daemon off;\npid " + prefix + "nginx.pid;\nerror_log " + prefix +
                       "logs/error.log;\n" + "events {}\nhttp {\n";
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        text += std::string("    ") + kind + "_temp_path " + prefix + "temp/" + kind + ";\n";
    return text + server + "}\n";
}

/// The account nginx runs as when the tests run as root: "nobody", never root itself.
const passwd* unprivilegedAccount() {
    return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
}

void handPrefixTo(const passwd& account, const std::string& prefix) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix))
        ::chown(entry.path().c_str(), account.pw_uid, account.pw_gid);
    ::chown(prefix.c_str(), account.pw_uid, account.pw_gid);
}

[[noreturn]] void execNginx(const std::string& prefix, const passwd* account) {
    if (account &&
        (::setgroups(0, nullptr) != 0 || ::setgid(account->pw_gid) != 0 || ::setuid(account->pw_uid) != 0))
        ::_exit(126);
    ::execl(kNginx, kNginx, "-p", prefix.c_str(), "-c", (prefix + "nginx.conf").c_str(), "-e",
            (prefix + "logs/error.log").c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
}

} // namespace

NginxServer::NginxServer(const std::string& root) {
    const std::string prefix = prefix_.path();
    std::filesystem::create_directories(prefix + "logs");
    std::filesystem::create_directories(prefix + "temp");
    port_ = freePort();
    writeFile(prefix + "nginx.conf", configuration(prefix, documentedServer(port_, root, prefix)));
    const passwd* account = unprivilegedAccount();
    if (account) handPrefixTo(*account, prefix);
    pid_ = ::fork();
    if (pid_ == 0) execNginx(prefix, account);
    // Ready when it listens; a configuration it refuses ends it at once.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!listens() && ::waitpid(pid_, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!listens()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throw std::runtime_error("nginx did not start: " + readFile(prefix + "logs/error.log"));
    }
}

NginxServer::~NginxServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM); // nginx's fast shutdown; its workers go with it
    ::waitpid(pid_, nullptr, 0);
}

bool NginxServer::listens() const {
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port_);
    const bool connected =
        ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(client);
    return connected;
}

} // namespace e2e
