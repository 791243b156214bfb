#pragma once
// What runs the HTTP client's transfers: on the desktop a thread on libcurl's multi interface, in the
// browser its fetch. It knows nothing of targets or completions: it reports each finished transfer (on
// its own thread on the desktop, on the main thread in the browser) to `Finished`, which gets the
// transfer back with its answer.
// Destroying it cancels the transfers in flight (they are not reported) and, on the desktop, joins the
// thread.

#include "stage/net/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

    /// The platform's own: libcurl's thread, or the browser's fetch (whose answers find it by address).
    struct Transport;
    struct Active; // a transfer in flight, with its body so far

  private:
    std::unique_ptr<Transport> transport_;
};

} // namespace stage
