// The HTTP client's body step: it runs on a worker thread with the body of an answer with status 200,
// before the completion, which sees what it answered; any other answer leaves it unrun. The
// ThreadSanitizer build runs these.

#include "ClosedPort.h"
#include "MainThreadPump.h"
#include "TestHttpServer.h"

#include <stage/net/HttpClient.h>

#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using stage::HttpClient;
using stage::HttpResponse;
using testing_support::TestHttpServer;

struct StepRun {
    std::string body;
    bool offTheMainThread = false;
};

TEST(HttpBodyStep, RunsOffTheMainThreadForA200AnswerOnlyAndBeforeTheCompletion) {
    TestHttpServer server;
    testing_support::ClosedPort closed;
    HttpClient client;
    const struct {
        const char* name;
        int status;
        bool refused;
        bool stepAnswer;
        bool runs;
    } rows[] = {
        {"a 200 whose step does its work", 200, false, true, true},
        {"a 200 whose step fails", 200, false, false, true},
        {"a 404", 404, false, true, false},
        {"a refused connection", 200, true, true, false},
    };
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        server.setRoute("/file", {.status = row.status, .body = "the body"});
        std::mutex lock;
        std::optional<StepRun> run;
        std::optional<HttpResponse> received;
        bool stepRanBeforeCompletion = false;
        client.send({.url = row.refused ? closed.url("/file") : server.url("/file"),
                     .onCompleted =
                         [&](const HttpResponse& response) {
                             const std::lock_guard guard(lock);
                             stepRanBeforeCompletion = run.has_value();
                             received = response;
                         },
                     .bodyStep =
                         [&, answer = row.stepAnswer](const std::string& body) {
                             const std::lock_guard guard(lock);
                             run = StepRun{body, std::this_thread::get_id() != mainThread};
                             return answer;
                         }});
        ASSERT_TRUE(testing_support::drainMainThreadUntil([&] { return received.has_value(); }));
        const std::lock_guard guard(lock);
        EXPECT_EQ(run.has_value(), row.runs);
        EXPECT_EQ(received->bodyStepDone, row.runs && row.stepAnswer);
        if (!row.runs) continue;
        EXPECT_TRUE(stepRanBeforeCompletion);
        EXPECT_EQ(run->body, "the body");
        EXPECT_TRUE(run->offTheMainThread);
    }
}

} // namespace
