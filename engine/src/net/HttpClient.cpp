#include "stage/net/HttpClient.h"

#include "HttpTransferThread.h"
#include "core/WorkerThreads.h"
#include "stage/core/MainThreadQueue.h"
#include "stage/io/Settings.h"

#include <cassert>
#include <unordered_map>

namespace stage {

// What the main thread keeps of each request until its completion runs.
struct HttpClient::Pending {
    struct Entry {
        std::function<void(const HttpResponse&)> onCompleted;
        RefPtr<Ref> target;
    };
    std::unordered_map<std::uint64_t, Entry> entries;

    void complete(std::uint64_t id, const HttpResponse& response) {
        auto found = entries.find(id);
        if (found == entries.end()) return; // cancelled by a shutdown
        Entry entry = std::move(found->second);
        entries.erase(found);
        if (entry.onCompleted) entry.onCompleted(response);
        // The target is released here, after its completion.
    }
};

HttpClientOptions HttpClientOptions::fromSettings(const Settings& settings) {
    return {settings.httpConnectTimeout, settings.httpTimeout};
}

HttpClient& HttpClient::shared() {
    static HttpClient client(HttpClientOptions::fromSettings(Settings::shared()));
    return client;
}

HttpClient::HttpClient(HttpClientOptions options)
    : options_(options), pending_(std::make_shared<Pending>()) {}

HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::send(HttpRequest request) {
    assert(!request.url.empty() && "an HTTP request needs a URL");
    if (!transfers_) start();
    const std::uint64_t id = nextId_++;
    pending_->entries.emplace(id, Pending::Entry{std::move(request.onCompleted), std::move(request.target)});
    transfers_->add({id, std::move(request.url), std::move(request.tag), std::move(request.bodyStep),
                     request.mostBodyBytes});
}

void HttpClient::start() {
    bodySteps_ = std::make_unique<WorkerThreads>(kBodyStepThreads);
    const auto complete = [pending = pending_](std::uint64_t id, HttpResponse response) {
        MainThreadQueue::post(
            [pending, id, response = std::move(response)] { pending->complete(id, response); });
    };
    transfers_ = std::make_unique<HttpTransferThread>(
        options_, [complete, steps = bodySteps_.get()](HttpTransfer transfer, HttpResponse response) {
            if (!transfer.bodyStep || !response.succeeded || response.statusCode != 200)
                return complete(transfer.id, std::move(response));
            steps->post([complete, transfer = std::move(transfer), response = std::move(response)]() mutable {
                response.bodyStepDone = transfer.bodyStep(response.body);
                complete(transfer.id, std::move(response));
            });
        });
}

void HttpClient::shutdown() {
    // The transfer thread first: it hands finished bodies to the steps.
    transfers_.reset();
    bodySteps_.reset();
    // Moved out first: a target's release may run code that looks at this client.
    auto cancelled = std::move(pending_->entries);
    pending_->entries.clear();
}

std::size_t HttpClient::pendingCount() const {
    return pending_->entries.size();
}

std::string encodeUrlPathSegment(std::string_view segment) {
    const bool onlyDots = !segment.empty() && segment.find_first_not_of('.') == std::string_view::npos;
    static const char* const kHex = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(segment.size() * 3);
    for (unsigned char c : segment) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    return encoded;
}

} // namespace stage
