// The HTTP client's transfers in the browser: each one is a fetch that the page runs (host/web's
// "fetch.js"), with the desktop's connect and whole-transfer timeouts. The page reports the answer
// back through `stage_fetch_finished` on the main thread, the only thread there is.

#include "net/HttpTransferThread.h"

#include "stage/core/AddressText.h"
#include "stage/core/Log.h"

#include <emscripten.h>
#include <map>

namespace stage {

namespace {
constexpr const char* kTag = "Http";
} // namespace

struct HttpTransferThread::Transport {
    HttpClientOptions options;
    Finished finished;
    std::map<std::uint64_t, HttpTransfer> active;
};

namespace {
// The transports alive, so that an answer for one that has gone (a shutdown) is dropped.
std::map<HttpTransferThread::Transport*, bool>& liveTransports() {
    static std::map<HttpTransferThread::Transport*, bool> live;
    return live;
}

// clang-format off
EM_JS(void, stage_fetch_start, (void* transport, double id, const char* url, double connectMs, double totalMs,
                                double mostBytes), {
    Module.lexiviewFetch.start(transport, id, UTF8ToString(url), connectMs, totalMs, mostBytes);
});
EM_JS(void, stage_fetch_cancel, (void* transport), {
    Module.lexiviewFetch.cancel(transport);
});
// clang-format on
} // namespace

HttpTransferThread::HttpTransferThread(const HttpClientOptions& options, Finished finished)
    : transport_(std::make_unique<Transport>(Transport{options, std::move(finished), {}})) {
    liveTransports()[transport_.get()] = true;
}

HttpTransferThread::~HttpTransferThread() {
    liveTransports().erase(transport_.get());
    stage_fetch_cancel(transport_.get());
}

void HttpTransferThread::add(HttpTransfer transfer) {
    const std::uint64_t id = transfer.id;
    const std::string url = transfer.url;
    transport_->active.emplace(id, std::move(transfer));
    stage_fetch_start(transport_.get(), static_cast<double>(id), url.c_str(),
                      static_cast<double>(transport_->options.connectTimeout.count()),
                      static_cast<double>(transport_->options.transferTimeout.count()),
                      static_cast<double>(transport_->active.at(id).mostBodyBytes));
}

} // namespace stage

// Called by the page when a fetch ends: `status` 0 and `error` set when no whole answer came; `tooLarge`
// when the answer went past the request's cap.
extern "C" EMSCRIPTEN_KEEPALIVE void stage_fetch_finished(void* transportAddress, double id, int status,
                                                          const char* body, int bodySize, const char* error,
                                                          int tooLarge) {
    using stage::HttpTransferThread;
    auto* transport = static_cast<HttpTransferThread::Transport*>(transportAddress);
    if (!stage::liveTransports().count(transport)) return;
    auto found = transport->active.find(static_cast<std::uint64_t>(id));
    if (found == transport->active.end()) return;
    stage::HttpTransfer transfer = std::move(found->second);
    transport->active.erase(found);

    const std::string shownUrl = stage::withoutUserInfo(transfer.url, transfer.url);
    stage::HttpResponse response;
    response.tag = transfer.tag;
    response.succeeded = error == nullptr || error[0] == '\0';
    if (response.succeeded) {
        response.statusCode = status;
        response.body.assign(body, static_cast<std::size_t>(bodySize));
        if (status >= 400) STAGE_LOG_WARN(stage::kTag, "GET %s answered %d", shownUrl.c_str(), status);
    } else {
        response.errorText = tooLarge
                                 ? "answer larger than " + std::to_string(transfer.mostBodyBytes) + " bytes"
                                 : stage::withoutUserInfo(error, transfer.url);
        STAGE_LOG_WARN(stage::kTag, "GET %s failed: %s", shownUrl.c_str(), response.errorText.c_str());
    }
    transport->finished(std::move(transfer), std::move(response));
}
