#include "HttpTransferThread.h"

#include "stage/core/AddressText.h"
#include "stage/core/Log.h"

#include <curl/curl.h>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace stage {

namespace {
constexpr const char* kTag = "Http";
constexpr int kIdlePollMilliseconds = 1000; // a wake-up ends the wait at once when work arrives

} // namespace

struct HttpTransferThread::Active {
    HttpTransfer transfer;
    std::string body;
    bool pastTheCap = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {
// Keeps the body up to the request's cap; past it the transfer is ended (curl's write error).
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* entry) {
    auto& active = *static_cast<HttpTransferThread::Active*>(entry);
    const std::size_t bytes = size * count;
    if (bytes > active.transfer.mostBodyBytes - active.body.size()) {
        active.pastTheCap = true;
        return CURL_WRITEFUNC_ERROR;
    }
    active.body.append(data, bytes);
    return bytes;
}
} // namespace

struct HttpTransferThread::Transport {
    Transport(const HttpClientOptions& options, Finished finished)
        : options_(options), finished_(std::move(finished)), multi_(curl_multi_init()) {
        thread_ = std::thread([this] { run(); });
    }
    ~Transport();
    void add(HttpTransfer transfer);
    void run();

    HttpClientOptions options_;
    Finished finished_;
    CURLM* multi_ = nullptr;
    std::mutex mutex_;
    std::deque<HttpTransfer> queued_;
    bool stopping_ = false;
    std::thread thread_;
};

HttpTransferThread::HttpTransferThread(const HttpClientOptions& options, Finished finished) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    transport_ = std::make_unique<Transport>(options, std::move(finished));
}

HttpTransferThread::~HttpTransferThread() = default;

void HttpTransferThread::add(HttpTransfer transfer) {
    transport_->add(std::move(transfer));
}

HttpTransferThread::Transport::~Transport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    curl_multi_cleanup(multi_);
}

void HttpTransferThread::Transport::add(HttpTransfer transfer) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(multi_);
}

void HttpTransferThread::Transport::run() {
    std::map<CURL*, std::unique_ptr<Active>> active;

    const auto report = [this](Active& done, CURLcode result, long status) {
        HttpResponse response;
        response.succeeded = result == CURLE_OK;
        response.statusCode = status;
        response.tag = done.transfer.tag;
        const std::string& url = done.transfer.url;
        const std::string shownUrl = withoutUserInfo(url, url);
        if (response.succeeded) {
            response.body = std::move(done.body);
            if (status >= 400) STAGE_LOG_WARN(kTag, "GET %s answered %ld", shownUrl.c_str(), status);
        } else {
            const bool tooLarge = done.pastTheCap || result == CURLE_FILESIZE_EXCEEDED;
            response.errorText =
                tooLarge ? "answer larger than " + std::to_string(done.transfer.mostBodyBytes) + " bytes"
                         : withoutUserInfo(done.error[0] ? done.error : curl_easy_strerror(result), url);
            STAGE_LOG_WARN(kTag, "GET %s failed: %s", shownUrl.c_str(), response.errorText.c_str());
        }
        finished_(std::move(done.transfer), std::move(response));
    };

    const auto start = [&](HttpTransfer transfer) {
        auto entry = std::make_unique<Active>();
        entry->transfer = std::move(transfer);
        CURL* handle = curl_easy_init();
        if (!handle) return report(*entry, CURLE_OUT_OF_MEMORY, 0);
        curl_easy_setopt(handle, CURLOPT_URL, entry->transfer.url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options_.connectTimeout.count()));
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.transferTimeout.count()));
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, entry.get());
        // An answer that declares a longer body is refused before a byte of it is read.
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(entry->transfer.mostBodyBytes));
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, entry->error);
        curl_multi_add_handle(multi_, handle);
        active.emplace(handle, std::move(entry));
    };

    for (;;) {
        std::deque<HttpTransfer> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            arrived.swap(queued_);
        }
        for (auto& transfer : arrived)
            start(std::move(transfer));

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* handle = message->easy_handle;
            const CURLcode result = message->data.result; // read before the handle goes
            long status = 0;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            auto done = active.extract(handle);
            curl_multi_remove_handle(multi_, handle);
            curl_easy_cleanup(handle);
            report(*done.mapped(), result, status);
        }
        curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
    }

    // Cancelled: these transfers are dropped without a report.
    for (auto& [handle, entry] : active) {
        curl_multi_remove_handle(multi_, handle);
        curl_easy_cleanup(handle);
    }
}

} // namespace stage
