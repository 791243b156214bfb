// The rules for one downloaded picture: which names may be used, where they are fetched from, and
// which answers are kept.

#include "PictureDownload.h"
#include "LogCapture.h"
#include "MainThreadPump.h"
#include "PictureLocation.h"
#include "TestHttpServer.h"
#include "TestPaths.h"

#include <stage/io/FileUtils.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using stage::ImageType;

std::string encoded(const stage::Image& image, ImageType type) {
    // A failed encoding becomes an empty string, which the rows expecting a kept picture would
    // then reveal.
    return image.encode(type).value_or(std::string());
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, which matters for comparing and decoding pictures.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// What the downloader's completion gets for an answer to its request for the picture at `path`, the
/// HTTP client keeping the picture as the downloader asks it to.
stage::HttpResponse fetchAsTheDownloader(const testing_support::TestHttpServer::Route& answer,
                                         const std::string& path) {
    testing_support::TestHttpServer server;
    server.setRoute("/picture", answer);
    stage::HttpClient client;
    std::optional<stage::HttpResponse> received;
    client.send({.url = server.url("/picture"),
                 .onCompleted = [&received](const stage::HttpResponse& response) { received = response; },
                 .bodyStep = pictureKeeperFor(path)});
    EXPECT_TRUE(testing_support::drainMainThreadUntil([&received] { return received.has_value(); }));
    return received.value_or(stage::HttpResponse{});
}

TEST(PictureName, OnlyPlainFileNamesAreUsed) {
    const struct {
        // A std::string with an explicit length can carry a zero byte. As a plain literal the last
        // row would end at "cat", which is an accepted name. Two dots in a row are refused
        // anywhere, even in "a..b.jpg", which names no other folder.
        std::string name;
        bool safe;
    } rows[] = {
        {"cat.jpg", true},
        {"café.jpg", true},
        {"cat", true},          // an Italian name, ".jpg" comes later
        {"a%2Fb#c?.png", true}, // odd but harmless: the address encodes it
        {"", false},
        {"../game.save", false},
        {"..", false},
        {"a..b.jpg", false},
        {".hidden.jpg", false},
        {"sub/cat.jpg", false},
        {"/etc/passwd", false},
        {"sub\\cat.jpg", false},
        {"cat\t.jpg", false},
        {"cat\n.jpg", false},
        {"cat\x7f.jpg", false},
        {std::string("cat\0.jpg", 8), false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(isSafePictureName(row.name), row.safe) << '"' << row.name << '"';
}

TEST(PictureName, AddressesUseTheLanguagesFolderAndEncodeTheName) {
    const struct {
        const char* language;
        const char* fileName;
        const char* path;
    } rows[] = {
        {"ru", "kot.jpg", "/images/kot.jpg"},           {"en", "cat.jpg", "/images_en/cat.jpg"},
        {"us", "cat.jpg", "/images_us/cat.jpg"}, // not en, unlike its word list
        {"au", "cat.jpg", "/images_au/cat.jpg"},        {"it", "gatto.jpg", "/images_it/gatto.jpg"},
        {"fr", "café.jpg", "/images_fr/caf%C3%A9.jpg"}, {"de", "a#b?.png", "/images_de/a%23b%3F.png"},
    };
    // Russian uses the bare "images" folder and the other languages add their code. Names are
    // percent-encoded byte by byte, so the two UTF-8 bytes of "é" become %C3%A9. Left as they are,
    // "#" and "?" would end the path and start a fragment or a query.
    for (const auto& row : rows)
        EXPECT_EQ(pictureAddress("http://content.example:8642", row.language, row.fileName),
                  std::string("http://content.example:8642") + row.path);
}

TEST(PictureName, TheNameAsksForItsPictureType) {
    const struct {
        const char* fileName;
        ImageType type;
    } rows[] = {
        {"cat.jpg", ImageType::Jpeg},     {"cat.jpeg", ImageType::Jpeg}, {"cat.JPG", ImageType::Jpeg},
        {"cat.JPEG", ImageType::Jpeg},    {"cat.png", ImageType::Png},   {"cat.PNG", ImageType::Png},
        {"cat.jpg.png", ImageType::Jpeg}, // JPEG is looked for first
        {"cat.gif", ImageType::Unknown},  {"cat", ImageType::Unknown},
    };
    // Case does not matter, and the extension need not be at the end: "cat.jpg.png" counts as JPEG
    // because ".jpg" is found in it before PNG is considered.
    for (const auto& row : rows)
        EXPECT_EQ(pictureTypeForName(row.fileName), row.type) << row.fileName;
}

TEST(DownloadedPicture, OnlyAWholePictureOfTheNamedTypeIsKept) {
    stage::Image picture(4, 4);
    // A half-transparent pixel makes the alpha check below mean something for the PNG row; JPEG
    // has no alpha channel to lose.
    picture.setPixel(1, 1, {200, 40, 40, 128});
    const std::string jpeg = encoded(picture, ImageType::Jpeg);
    const std::string png = encoded(picture, ImageType::Png);
    using Behaviour = testing_support::TestHttpServer::Behaviour;
    // Each refused row breaks one condition: the status, the content, the match between content
    // and name, completeness, the transfer itself, or a name that stands for a picture type.
    const struct {
        const char* name;
        testing_support::TestHttpServer::Route answer;
        const char* fileName;
        bool kept;
    } rows[] = {
        {"a JPEG for a .jpg name", {.body = jpeg}, "cat.jpg", true},
        {"a PNG for a .png name", {.body = png}, "cat.png", true},
        {"a JPEG behind a 404", {.status = 404, .body = jpeg}, "cat.jpg", false},
        {"an error page", {.body = "<html><body>Not here</body></html>"}, "cat.jpg", false},
        {"a PNG for a .jpg name", {.body = png}, "cat.jpg", false},
        {"half a JPEG", {.body = jpeg.substr(0, jpeg.size() / 2)}, "cat.jpg", false},
        {"an empty body", {.body = ""}, "cat.jpg", false},
        {"a failed transfer", {.behaviour = Behaviour::CloseWithoutAnswer}, "cat.jpg", false},
        {"a name of no picture type", {.body = jpeg}, "cat.gif", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::ScratchFolder folder;
        const std::string path = folder.path() + row.fileName;
        const std::string earlier = "an earlier file";
        // The temporary stream is closed at the end of this statement, so the earlier file is
        // fully on disk before the download starts.
        std::ofstream(path, std::ios::binary) << earlier;
        // The capture covers the transfer as well as the verdict, so the client's own lines end up
        // in it and have to be filtered out.
        testing_support::LogCapture log;
        const stage::HttpResponse response = fetchAsTheDownloader(row.answer, path);
        EXPECT_EQ(downloadedPictureKept(response, path), row.kept);
        // The client's own line about a failed transfer or an error status does not count here.
        const auto why = std::count_if(log.taggedLines().begin(), log.taggedLines().end(),
                                       [](const std::string& line) { return !line.starts_with("Http: "); });
        if (row.kept) {
            EXPECT_EQ(why, 0);
            // Decoding with the type the name asks for shows that the saved file is whole and
            // matches its extension.
            const auto saved = stage::Image::decode(readFile(path), pictureTypeForName(row.fileName));
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->width(), 4);
            EXPECT_EQ(saved->pixel(1, 1).a, 255) << "kept without its alpha channel";
        } else {
            // A refusal gives its reason in exactly one line, and a kept picture logs none.
            EXPECT_EQ(why, 1);
            // The earlier bytes must be intact, so a refused answer may neither overwrite, empty
            // nor delete the file at that path.
            EXPECT_EQ(readFile(path), earlier) << "what was there stays";
        }
    }
}

} // namespace
