#pragma once
// A steerable HTTP server for tests, listening on 127.0.0.1 on a free port.
//
//     testing_support::TestHttpServer server;
//     server.setRoute("/images_en/images_en.txt", {.status = 200, .body = "CAT|..."});
//     server.setRoute("/images_en/cat.jpg", {.behaviour = TestHttpServer::Behaviour::Stall});
//     settingsOrRequest.url = server.url("/images_en/images_en.txt");
//     ...
//     EXPECT_EQ(server.requestCount("/images_en/cat.jpg"), 1);
//     server.stop(); // from now on connections are refused, until the server goes
//
// Each connection is served on its own thread, so parallel requests do not wait for each other. A path
// without a route answers 404. Every wait inside the server is bounded and ends as soon as the server
// stops; the destructor stops it, so a test cannot leave it running.
//
// Threading: configure routes from the test's thread; requests are served on the server's threads.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

class TestHttpServer {
  public:
    enum class Behaviour {
        Answer,             ///< the status line, headers and body, at once
        CloseWithoutAnswer, ///< reads the request and closes the connection without a byte
        TruncatedBody,      ///< announces the whole body's Content-Length, sends half of it and closes
        SlowDrip,           ///< sends the whole answer one byte per `dripInterval`
        Stall,              ///< reads the request and never answers (until the server stops)
        Hold,               ///< answers as `Answer` once the test calls `release` for the path
        Endless,            ///< a head without a length, then `body` over and over until the peer goes
    };

    struct Route {
        int status = 200;
        std::string body = {};
        std::string contentType = "application/octet-stream";
        Behaviour behaviour = Behaviour::Answer;
        std::chrono::milliseconds delay{0};         ///< waited before answering; default none
        std::chrono::milliseconds dripInterval{10}; ///< for `SlowDrip` only
    };

    /// Listens at once. Throws std::runtime_error when no socket can be opened.
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// "http://127.0.0.1:<port>", with no trailing '/'.
    std::string baseUrl() const;
    /// baseUrl() + path; the path starts with '/'.
    std::string url(std::string_view path) const { return baseUrl() + std::string(path); }
    int port() const { return port_; }

    /// Serves `route` for requests whose path (the request target as sent) equals `path`.
    void setRoute(const std::string& path, Route route);
    /// The paths asked for so far, in arrival order, routed or not.
    std::vector<std::string> requestedPaths() const;
    int requestCount(const std::string& path) const;
    /// Body bytes sent so far by `Behaviour::Endless` answers, over all paths.
    std::size_t endlessBytesSent() const;
    /// Lets the requests for `path` held by `Behaviour::Hold` answer, those waiting and those to come,
    /// so a test decides the order in which parallel answers arrive.
    void release(const std::string& path);

    /// Closes the listening socket and every open connection, and joins the threads. Idempotent. The
    /// port stays held, so connections to it are refused until the object goes.
    void stop();

  private:
    void acceptLoop();
    void serve(int connection);
    bool waitUnlessStopping(std::chrono::milliseconds duration);
    /// True once `path` is released; false when the server stops first (or the longest stall passes).
    bool waitUntilReleased(const std::string& path);
    bool sendAll(int connection, std::string_view bytes);
    void sendEndlessly(int connection, const Route& route);

    int listener_ = -1;
    int reserve_ = -1; ///< keeps the port this server's until it goes, also after stop()
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::set<std::string> released_;
    std::vector<std::string> requested_;
    std::size_t endlessBytesSent_ = 0;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace testing_support
