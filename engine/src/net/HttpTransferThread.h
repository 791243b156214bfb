#pragma once
// The thread that runs the HTTP client's transfers on libcurl's multi interface. It knows nothing of
// targets or completions: it reports each finished transfer, on its own thread, to `Finished`, which
// gets the transfer back with its answer.
// Destroying it cancels the transfers in flight (they are not reported) and joins the thread.

#include "stage/net/HttpClient.h"

#include <cstdint>
#include <curl/curl.h>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace stage {

struct HttpTransfer {
    std::uint64_t id = 0;
    std::string url;
    std::string tag;
    HttpBodyStep bodyStep;
    std::size_t mostBodyBytes = HttpRequest::kDefaultMostBodyBytes;
};

class HttpTransferThread {
  public:
    using Finished = std::function<void(HttpTransfer transfer, HttpResponse response)>;

    HttpTransferThread(const HttpClientOptions& options, Finished finished);
    ~HttpTransferThread();
    HttpTransferThread(const HttpTransferThread&) = delete;
    HttpTransferThread& operator=(const HttpTransferThread&) = delete;

    /// Queues a transfer; any thread.
    void add(HttpTransfer transfer);

    struct Active; // a transfer in flight, with its body so far

  private:
    void run();

    HttpClientOptions options_;
    Finished finished_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::deque<HttpTransfer> queued_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace stage
