#pragma once
// Asynchronous HTTP GET.
//
//     stage::HttpRequest request;
//     request.url = settings.contentUrl + "/words.txt";
//     request.target = layer;                         // kept alive until the completion ran
//     request.onCompleted = [layer = layer.get()](const stage::HttpResponse& response) { ... };
//     stage::HttpClient::shared().send(std::move(request));
//
// Transfers run on the client's own thread (libcurl's multi interface); each completion is posted to
// the `MainThreadQueue`, so it runs on the main thread while a frame drains the queue. Completions of
// parallel requests arrive one at a time, in the order the transfers end (with their body steps done,
// for requests that carry one).
//
// A request can carry a body step (`bodyStep`): work on the body of an answer with status 200, run on
// one of the client's worker threads, several side by side, before the completion is posted. So work
// that answers together (decoding downloaded files and writing them, say) costs the main thread
// nothing, and its completions need no second trip through a frame.
//
// A request holds its target from `send` until its completion has run; the target is released on the
// main thread, right after the completion. `shutdown` cancels whatever is in flight, body steps waiting
// to run too: those targets are released and their completions never run.
//
// Threading: `send`, `shutdown` and `pendingCount` on the main thread only.

#include "stage/core/Ref.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

struct Settings;
class HttpTransferThread;
class WorkerThreads;

struct HttpResponse {
    /// The transfer completed: an answer was received whole. An HTTP 404 is a completed transfer with
    /// status 404; a refused connection, a timeout or a cut-off body is not.
    bool succeeded = false;
    long statusCode = 0;        ///< the HTTP status; 0 when no answer came
    std::string body = {};      ///< the body bytes; always empty when the transfer failed
    std::string errorText = {}; ///< why the transfer failed; empty when it succeeded
    std::string tag = {};       ///< the request's tag
    bool bodyStepDone = false;  ///< the request's body step ran and answered that it did its work
};

/// Work on the body of an answer with status 200, run on one of the client's worker threads; it answers
/// whether it did its work. It must not touch anything of the main thread's.
using HttpBodyStep = std::function<bool(const std::string& body)>;

struct HttpRequest {
    enum class Type { Get };

    std::string url = {};  ///< required; http:// or https://
    Type type = Type::Get; ///< the only type the game needs
    std::string tag = {};  ///< free text for the log and the response; default ""
    std::function<void(const HttpResponse&)> onCompleted = {}; ///< runs on the main thread; may be empty
    RefPtr<Ref> target = {}; ///< held until `onCompleted` has run; default none
    /// When set, runs with the body of an answer with status 200 before the completion is posted (see
    /// `HttpResponse::bodyStepDone`); any other answer leaves it unrun. Default none.
    HttpBodyStep bodyStep = {};
    /// The most body bytes the answer may have: a longer one (declared or sent) ends the transfer as a
    /// failed request, so no server can fill the memory. Default 4 MiB, a few pictures' worth.
    std::size_t mostBodyBytes = kDefaultMostBodyBytes;
    static constexpr std::size_t kDefaultMostBodyBytes = std::size_t{4} << 20;
};

struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(10)};  ///< to open the connection
    std::chrono::milliseconds transferTimeout{std::chrono::seconds(30)}; ///< for the whole request

    /// The timeouts of the HTTP settings.
    static HttpClientOptions fromSettings(const Settings& settings);
};

class HttpClient {
  public:
    /// The client the game uses, with the timeouts of `Settings::shared()`.
    static HttpClient& shared();

    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Body steps run at once, at most.
    static constexpr int kBodyStepThreads = 4;

    /// Starts the transfer; the first send starts the client's threads.
    void send(HttpRequest request);
    /// Cancels every request in flight and joins the threads. A later `send` starts them again.
    void shutdown();
    /// Requests sent whose completion has not run yet.
    std::size_t pendingCount() const;

  private:
    struct Pending;
    void start();

    HttpClientOptions options_;
    std::shared_ptr<Pending> pending_;         // shared with posted completions, which may outlive a shutdown
    std::unique_ptr<WorkerThreads> bodySteps_; // outlives the transfer thread, which hands them work
    std::unique_ptr<HttpTransferThread> transfers_;
    std::uint64_t nextId_ = 1;
};

/// Percent-encodes one path segment (for example a file name): everything but letters, digits and
/// "-._~" is encoded, so a name cannot add segments, a query or a fragment to an address. A segment of
/// dots alone is encoded whole, so it cannot climb out of its folder either.
std::string encodeUrlPathSegment(std::string_view segment);

} // namespace stage
