// The test processes' own ground: what every test can take for granted about the machine it runs on.

#include "ClosedPort.h"
#include "TestEnvironment.h"
#include "TestHttpServer.h"

#include <stage/io/Settings.h>

#include <arpa/inet.h>
#include <cerrno>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Port and address go in network byte order, hence htons and htonl; the braces zero the remaining
// fields.
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// The errno of a connection to `port`, or 0 when it connects.
int connectError(int port) {
    // This is a blocking socket, so connect returns with a final result instead of "in progress".
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // errno is saved before close, which could overwrite it.
    const int error = result == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

// Whether a server of another test could open `port` now.
bool anotherServerCouldTake(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    // SO_REUSEADDR is not set, so the bind fails while another socket holds the port. The socket
    // never listens, and closing it gives the port back after a successful try.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

TEST(TestIsolation, TheSettingsAreThoseOfTheProcessNotOfTheMachine) {
    const stage::Settings& settings = stage::Settings::shared();
    EXPECT_EQ(settings.contentUrl, testing_support::closedContentUrl());
    // This is the default address, where a real local server might answer.
    EXPECT_NE(settings.contentUrl, "http://127.0.0.1:8642");
    EXPECT_EQ(settings.dataDir, testing_support::processDataFolder());
    EXPECT_FALSE(settings.dataDir.empty());
    EXPECT_TRUE(settings.region.empty());
    EXPECT_TRUE(settings.storeSecret.empty());
}

TEST(TestIsolation, AClosedPortRefusesAndStaysHeld) {
    testing_support::ClosedPort closed;
    // A refusal alone would also come from a free port, so the next check shows that the port is
    // still taken.
    EXPECT_EQ(connectError(closed.port()), ECONNREFUSED);
    EXPECT_FALSE(anotherServerCouldTake(closed.port()));
}

TEST(TestIsolation, AStoppedTestServerRefusesAndKeepsItsPort) {
    testing_support::TestHttpServer server;
    // Connecting first proves that the later refusal comes from stop() and not from a server that
    // never ran.
    EXPECT_EQ(connectError(server.port()), 0);
    server.stop();
    EXPECT_EQ(connectError(server.port()), ECONNREFUSED);
    EXPECT_FALSE(anotherServerCouldTake(server.port()));
}

} // namespace
