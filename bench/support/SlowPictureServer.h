#pragma once
// A content server on 127.0.0.1 that stands for a far one: every request waits a fixed latency before
// its answer, and each connection is served on a thread of its own, so parallel requests wait side by
// side as they would behind a real network. It answers the paths it was given with their bytes (200),
// anything else with 404, and closes each connection after one answer.
//
//     SlowPictureServer server({{"/images_en/cat.jpg", catBytes}}, std::chrono::milliseconds(50));
//     fetch(server.baseUrl() + "/images_en/cat.jpg");
//
// Threading: construct, ask and destroy on one thread; requests are served on the server's threads.
// The destructor waits for the connections still being served.

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

class SlowPictureServer {
  public:
    /// Listens at once on a free port. Aborts when no socket can be opened: a benchmark cannot go on.
    SlowPictureServer(std::map<std::string, std::string> bodies, std::chrono::milliseconds latency);
    ~SlowPictureServer();
    SlowPictureServer(const SlowPictureServer&) = delete;
    SlowPictureServer& operator=(const SlowPictureServer&) = delete;

    /// "http://127.0.0.1:<port>", with no trailing '/'.
    std::string baseUrl() const;
    /// Requests answered with 200 so far.
    int picturesServed() const;

  private:
    void acceptLoop();
    void serve(int connection);

    const std::map<std::string, std::string> bodies_;
    const std::chrono::milliseconds latency_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable allServed_;
    int connectionsOpen_ = 0;
    int picturesServed_ = 0;
    std::thread acceptor_;
};
