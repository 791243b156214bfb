// The downloader's pictures kept by the HTTP client's body step: more requests in flight than the
// client has worker threads, each completion on the main thread with its picture already in its file;
// only a whole picture of the asked type from an answer with status 200 is written. The
// ThreadSanitizer build runs these.

#include "LogCapture.h"
#include "MainThreadPump.h"
#include "PictureDownload.h"
#include "TestHttpServer.h"
#include "TestPaths.h"

#include <stage/io/FileUtils.h>
#include <stage/net/HttpClient.h>

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

namespace {

using stage::HttpClient;
using stage::HttpResponse;
using stage::ImageType;
using testing_support::TestHttpServer;

/// A picture `width` pixels wide, so that each file tells which answer it holds.
std::string pictureBytes(int width, ImageType type) {
    // A failed encode gives an empty string, which the tests would then serve as the body.
    return stage::Image(width, 3).encode(type).value_or(std::string());
}

// Members are destroyed in reverse order, so the client goes before the server it talks to and the
// folder it writes into.
class HttpPictureSave : public testing::Test {
  protected:
    testing_support::ScratchFolder folder;
    TestHttpServer server;
    HttpClient client;
    testing_support::LogCapture log; // refused pictures log a line each; kept off the test output
};

TEST_F(HttpPictureSave, ManyPicturesInFlightEachCompleteOnTheMainThreadWithTheFileInPlace) {
    constexpr int kPictures = 3 * HttpClient::kBodyStepThreads;
    const std::thread::id mainThread = std::this_thread::get_id();
    struct Seen {
        bool saved = false;
        bool onMainThread = false;
        int widthOnDisk = 0;
    };
    std::vector<std::optional<Seen>> seen(kPictures);
    for (int i = 0; i < kPictures; ++i) {
        const ImageType type = i % 2 ? ImageType::Png : ImageType::Jpeg;
        const std::string name = "picture" + std::to_string(i) + (i % 2 ? ".png" : ".jpg");
        server.setRoute("/" + name, {.body = pictureBytes(i + 1, type)});
        const std::string path = folder.path() + name;
        client.send({.url = server.url("/" + name),
                     .onCompleted =
                         [&seen, i, path, mainThread](const HttpResponse& response) {
                             const auto onDisk = stage::Image::fromFile(path);
                             seen[i] = Seen{response.bodyStepDone, std::this_thread::get_id() == mainThread,
                                            onDisk ? onDisk->width() : 0};
                         },
                     .bodyStep = pictureKeeperFor(path)});
    }

    ASSERT_TRUE(testing_support::drainMainThreadUntil([&] { return client.pendingCount() == 0; }));
    for (int i = 0; i < kPictures; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        ASSERT_TRUE(seen[i].has_value());
        EXPECT_TRUE(seen[i]->saved);
        EXPECT_TRUE(seen[i]->onMainThread);
        EXPECT_EQ(seen[i]->widthOnDisk, i + 1) << "in its file when the completion runs";
    }
}

TEST_F(HttpPictureSave, OnlyAWholePictureOfTheAskedTypeFromA200AnswerIsWritten) {
    const std::string jpeg = pictureBytes(4, ImageType::Jpeg);
    const struct {
        const char* name;
        TestHttpServer::Route answer;
        const char* fileName;
        bool saved;
    } rows[] = {
        {"a JPEG", {.body = jpeg}, "cat.jpg", true},
        {"a PNG asked for as a JPEG", {.body = pictureBytes(4, ImageType::Png)}, "cat.jpg", false},
        {"a JPEG behind a 404", {.status = 404, .body = jpeg}, "cat.jpg", false},
        {"a JPEG for a folder that is not there", {.body = jpeg}, "absent/cat.jpg", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = folder.path() + row.fileName;
        std::ofstream(folder.path() + "cat.jpg", std::ios::binary) << "earlier";
        server.setRoute("/cat.jpg", row.answer);
        std::optional<HttpResponse> received;
        client.send({.url = server.url("/cat.jpg"),
                     .onCompleted = [&received](const HttpResponse& response) { received = response; },
                     .bodyStep = pictureKeeperFor(path)});
        ASSERT_TRUE(testing_support::drainMainThreadUntil([&] { return received.has_value(); }));
        EXPECT_EQ(received->bodyStepDone, row.saved);
        EXPECT_EQ(received->body, row.answer.body) << "the body comes along either way";
        const std::optional<std::string> onDisk = stage::FileUtils::shared().readWholeFile(path);
        if (row.saved) {
            const auto picture = stage::Image::decode(onDisk.value_or(""), ImageType::Jpeg);
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->width(), 4);
        } else {
            EXPECT_EQ(onDisk.value_or("none"),
                      std::string(row.fileName).starts_with("absent") ? "none" : "earlier");
        }
    }
}

} // namespace
