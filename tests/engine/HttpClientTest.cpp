#include "stage/net/HttpClient.h"
#include "stage/core/AddressText.h"
#include "stage/core/MainThreadQueue.h"

#include "LogCapture.h"
#include "MainThreadPump.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using stage::HttpClient;
using stage::HttpClientOptions;
using stage::HttpRequest;
using stage::HttpResponse;
using testing_support::TestHttpServer;

// Writes its own lifetime into a flag outside, so a test can see the release without holding a
// reference that would itself delay it. The flag has to outlive the object.
struct Target : stage::Ref {
    explicit Target(bool* alive) : alive_(alive) { *alive_ = true; }
    ~Target() override { *alive_ = false; }
    bool* alive_;
};

class HttpClientTest : public testing::Test {
  protected:
    // Sends one GET and waits for its completion on this (the main) thread.
    std::optional<HttpResponse> fetch(HttpClient& client, const std::string& url) {
        std::optional<HttpResponse> received;
        HttpRequest request;
        request.url = url;
        request.tag = "fetch";
        request.onCompleted = [&](const HttpResponse& response) { received = response; };
        client.send(std::move(request));
        // If the wait gives up first, received stays empty, which is why the tests assert the
        // optional before reading it.
        testing_support::drainMainThreadUntil([&] { return received.has_value(); });
        return received;
    }

    TestHttpServer server;
    testing_support::LogCapture log; // failed transfers log a line each; kept off the test output
};

TEST_F(HttpClientTest, OkAnswerDeliversBodyOnTheMainThreadAndHoldsTheTargetUntilThen) {
    // The length counts 3 + 1 + 10 characters and the literal's closing zero, 15 in all. The zero
    // in the middle shows that the body is carried by length and not cut like a C string.
    const std::string picture("\xFF\xD8\xFF\0jpeg bytes", 15);
    server.setRoute("/images_en/cat.jpg", {.status = 200, .body = picture});
    HttpClient client;
    bool targetAlive = false;
    std::optional<HttpResponse> received;
    bool targetAliveInCompletion = false;
    std::thread::id completionThread;

    HttpRequest request;
    request.url = server.url("/images_en/cat.jpg");
    request.tag = "picture 1";
    // adopt takes over the reference made by new and the test keeps none, so the flag falls as
    // soon as the client lets go.
    request.target = stage::adopt(new Target(&targetAlive));
    request.onCompleted = [&](const HttpResponse& response) {
        received = response;
        targetAliveInCompletion = targetAlive;
        completionThread = std::this_thread::get_id();
    };
    client.send(std::move(request));
    EXPECT_TRUE(targetAlive) << "the request holds its target";
    EXPECT_EQ(client.pendingCount(), 1u);

    ASSERT_TRUE(testing_support::drainMainThreadUntil([&] { return received.has_value(); }));
    EXPECT_TRUE(received->succeeded);
    EXPECT_EQ(received->statusCode, 200);
    EXPECT_EQ(received->body, picture);
    EXPECT_EQ(received->errorText, "");
    EXPECT_EQ(received->tag, "picture 1");
    EXPECT_TRUE(targetAliveInCompletion);
    EXPECT_FALSE(targetAlive) << "released right after the completion";
    EXPECT_EQ(completionThread, std::this_thread::get_id());
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{"/images_en/cat.jpg"});
}

// No route is set for this path. A 404 is still a complete answer, so succeeded is true and a
// caller has to look at statusCode as well.
TEST_F(HttpClientTest, NotFoundIsACompletedTransferWithItsStatus) {
    HttpClient client;
    const auto response = fetch(client, server.url("/images_xx/none.jpg"));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->succeeded);
    EXPECT_EQ(response->statusCode, 404);
    EXPECT_EQ(response->body, "not found");
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
    // Built while the server is still up. After stop() nothing listens there, so the connection
    // ends before any status arrives, hence the 0 below.
    const std::string url = server.url("/images_en/images_en.txt");
    server.stop();
    HttpClient client;
    const auto response = fetch(client, url);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->succeeded);
    EXPECT_EQ(response->statusCode, 0);
    EXPECT_NE(response->errorText, "");
    EXPECT_EQ(response->body, "");
}

TEST_F(HttpClientTest, ServerMisbehaviourGivesTheRightOutcome) {
    const std::string body = "CAT|ABCDEFGHIJKLMN|a.jpg|b.jpg|c.jpg|d.jpg\n";
    const struct {
        const char* name;
        TestHttpServer::Route route;
        bool succeeded;
        const char* errorContains;
    } rows[] = {
        {"late but in time", {.body = body, .delay = 100ms}, true, ""},
        {"slow drip",
         {.body = body, .behaviour = TestHttpServer::Behaviour::SlowDrip, .dripInterval = 1ms},
         true,
         ""},
        {"stall", {.body = body, .behaviour = TestHttpServer::Behaviour::Stall}, false, "timed out"},
        {"truncated", {.body = body, .behaviour = TestHttpServer::Behaviour::TruncatedBody}, false, ""},
        {"closed", {.body = body, .behaviour = TestHttpServer::Behaviour::CloseWithoutAnswer}, false, ""},
    };
    // The transfer limit of 1 s separates the rows: a delay of 100 ms fits well inside it, while
    // the stalled row has to run into it.
    HttpClient client(HttpClientOptions{.connectTimeout = 2s, .transferTimeout = 1s});
    for (const auto& row : rows) {
        // Row names hold spaces, so the route is set under the encoded form, such as
        // "/slow%20drip", the same path the client then asks for.
        const std::string path = "/" + stage::encodeUrlPathSegment(row.name);
        server.setRoute(path, row.route);
        const auto response = fetch(client, server.url(path));
        ASSERT_TRUE(response) << row.name;
        EXPECT_EQ(response->succeeded, row.succeeded) << row.name << ": " << response->errorText;
        EXPECT_EQ(response->body, row.succeeded ? body : "") << row.name;
        EXPECT_NE(response->errorText.find(row.errorContains), std::string::npos) << row.name;
        EXPECT_EQ(response->errorText.empty(), row.succeeded) << row.name;
    }
}

TEST_F(HttpClientTest, APasswordInTheAddressNeverReachesTheLogOrTheErrorText) {
    const std::string password = "pomegranate-7781";
    const struct {
        const char* path;
        TestHttpServer::Route route;
        bool refuseConnections;
    } rows[] = {
        {"/missing.txt", {.status = 404}, false},
        {"/stall.txt", {.behaviour = TestHttpServer::Behaviour::Stall}, false},
        {"/truncated.txt", {.body = "CAT", .behaviour = TestHttpServer::Behaviour::TruncatedBody}, false},
        {"/refused.txt", {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        TestHttpServer own;
        own.setRoute(row.path, row.route);
        const std::string address = "http://player:" + password + "@127.0.0.1:" + std::to_string(own.port());
        if (row.refuseConnections) own.stop();
        log.clear();
        HttpClient client(HttpClientOptions{.connectTimeout = 1s, .transferTimeout = 1s});
        const auto response = fetch(client, address + row.path);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->errorText.find(password), std::string::npos) << response->errorText;
        ASSERT_EQ(log.lines().size(), 1u) << "one warning per failed request";
        EXPECT_EQ(log.lines()[0].find(password), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("127.0.0.1"), std::string::npos) << "the address is still named";
    }
}

TEST_F(HttpClientTest, AnAnswerPastTheRequestsSizeCapIsAFailedRequest) {
    constexpr std::size_t kCap = 64 << 10;
    const struct {
        const char* name;
        TestHttpServer::Route route;
        std::size_t mostBodyBytes;
        bool succeeded;
    } rows[] = {
        {"exactly the cap", {.body = std::string(kCap, 'a')}, kCap, true},
        {"a byte past the cap, its length declared", {.body = std::string(kCap + 1, 'a')}, kCap, false},
        {"an endless body",
         {.body = std::string(16 << 10, 'a'), .behaviour = TestHttpServer::Behaviour::Endless},
         kCap,
         false},
        {"past the default cap", {.body = std::string(HttpRequest{}.mostBodyBytes + 1, 'a')}, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestHttpServer own;
        own.setRoute("/list.txt", row.route);
        HttpClient client(HttpClientOptions{.connectTimeout = 2s, .transferTimeout = 10s});
        std::optional<HttpResponse> received;
        HttpRequest request;
        request.url = own.url("/list.txt");
        if (row.mostBodyBytes) request.mostBodyBytes = row.mostBodyBytes;
        request.onCompleted = [&](const HttpResponse& response) { received = response; };
        const auto sent = std::chrono::steady_clock::now();
        client.send(std::move(request));
        ASSERT_TRUE(testing_support::drainMainThreadUntil([&] { return received.has_value(); }));
        EXPECT_EQ(received->succeeded, row.succeeded) << received->errorText;
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 5s) << "stopped at the cap, not by the timeout";
        if (row.succeeded) continue;
        EXPECT_TRUE(received->body.empty()) << received->body.size() << " bytes kept";
        EXPECT_NE(received->errorText.find("larger than"), std::string::npos) << received->errorText;
        own.stop();
        EXPECT_LT(own.endlessBytesSent(), std::size_t{64} << 20) << "the transfer ended soon after the cap";
    }
}

TEST_F(HttpClientTest, ParallelRequestsAllComplete) {
    HttpClient client;
    int completed = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string path = "/images_en/picture" + std::to_string(slot) + ".jpg";
        server.setRoute(path, {.body = path, .delay = 200ms});
        HttpRequest request;
        request.url = server.url(path);
        // path is copied because the loop's string is gone by the time the callback runs;
        // completed is declared outside the loop and shared by the four callbacks.
        request.onCompleted = [&completed, path](const HttpResponse& response) {
            EXPECT_EQ(response.body, path);
            ++completed;
        };
        client.send(std::move(request));
    }
    ASSERT_TRUE(testing_support::drainMainThreadUntil([&] { return completed == 4; }));
    EXPECT_EQ(server.requestedPaths().size(), 4u);
}

TEST_F(HttpClientTest, ShutdownCancelsARequestInFlightAndReleasesItsTarget) {
    server.setRoute("/stall", {.behaviour = TestHttpServer::Behaviour::Stall});
    HttpClient client;
    bool targetAlive = false;
    bool completed = false;
    HttpRequest request;
    request.url = server.url("/stall");
    request.target = stage::adopt(new Target(&targetAlive));
    request.onCompleted = [&](const HttpResponse&) { completed = true; };
    client.send(std::move(request));
    // Waits until the server has seen the request; otherwise shutdown could come before the
    // transfer is really in flight.
    ASSERT_TRUE(testing_support::drainMainThreadUntil([&] { return server.requestCount("/stall") == 1; }));

    client.shutdown();
    EXPECT_FALSE(targetAlive);
    EXPECT_EQ(client.pendingCount(), 0u);
    server.stop();
    // Gives a completion that might already be queued its chance to run, so the check below shows
    // that shutdown holds it back.
    stage::MainThreadQueue::drain();
    EXPECT_FALSE(completed);

    // The client can be used again after a shutdown.
    TestHttpServer second;
    second.setRoute("/again", {.body = "yes"});
    const auto response = fetch(client, second.url("/again"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "yes");
}

TEST(AddressText, OnlyTheUserInfoOfTheAddressIsTakenOut) {
    const struct {
        const char* address;
        const char* text;
        const char* shown;
    } rows[] = {
        {"http://u:pw@host:8080/a", "GET http://u:pw@host:8080/a failed", "GET http://host:8080/a failed"},
        {"https://pw@host/", "pw@ again pw@", " again "},
        {"http://host/a@b", "http://host/a@b", "http://host/a@b"}, // an '@' in the path is no user-info
        {"http://host/", "nothing to hide", "nothing to hide"},
        {"not an address", "not an address", "not an address"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stage::withoutUserInfo(row.text, row.address), row.shown) << row.address;
}

TEST(UrlEncoding, PathSegmentsCannotEscapeTheirPlace) {
    // Bytes that may not stand as they are become %XX one by one, so к, two bytes in UTF-8, gives
    // %D0%BA. Dots stay inside a longer name, but a segment that is only "." or ".." is encoded
    // whole, as a plain one would be read as a step in the path.
    const struct {
        const char* name;
        const char* encoded;
    } rows[] = {
        {"cat.jpg", "cat.jpg"},
        {"big cat.jpg", "big%20cat.jpg"},
        {"кот.jpg", "%D0%BA%D0%BE%D1%82.jpg"},
        {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd"},
        {"a?b#c&d", "a%3Fb%23c%26d"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"~x_y-z", "~x_y-z"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stage::encodeUrlPathSegment(row.name), row.encoded) << row.name;
}

} // namespace
