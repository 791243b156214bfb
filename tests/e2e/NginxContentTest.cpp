// The production set-up of docs/deploy-content.md, made real: Debian's nginx with the documented
// configuration serves the repository's content, the game fetches its word list and eight levels of
// pictures from it, and the paths a hostile client sends are refused.

#include "ChildProcess.h"
#include "GameFiles.h"
#include "LibraryHost.h"
#include "NginxServer.h"
#include "PlainGet.h"
#include "Player.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace e2e {
namespace {

constexpr int kFirstDownloadedLevel = 7; // English levels up to 6 ship their pictures
constexpr int kLevelsFetched = 8;        // the current level and the seven after it

std::vector<std::string> picturesToFetch() {
    std::vector<std::string> names;
    for (int level = kFirstDownloadedLevel; level < kFirstDownloadedLevel + kLevelsFetched; ++level) {
        for (const std::string& name : picturesOfLevel(englishWordList(), level))
            names.push_back(name);
    }
    return names;
}

bool allThere(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!std::filesystem::exists(folder + name)) return false;
    return true;
}

TEST(NginxContent, TheGameFetchesItsWordListAndEightLevelsOfPictures) {
    const NginxServer nginx(testing_support::sourcePath("content"));
    testing_support::ScratchFolder data;
    writeFile(data.path() + "game.save", "1 0 0 7 0 500 0 0 0 0 0 1 0 0");
    const std::vector<std::string> pictures = picturesToFetch();
    ASSERT_EQ(pictures.size(), 4u * kLevelsFetched);

    expectCleanRun([&] {
        LibraryHost host({.dataFolder = data.path(), .contentUrl = nginx.baseUrl()});
        Player player(host);
        ASSERT_TRUE(player.startPlaying());
        EXPECT_TRUE(host.runUntil([&](const SceneView&) { return allThere(data.path(), pictures); }, 120))
            << "the pictures of levels 7 to 14 did not all arrive";
        EXPECT_TRUE(host.runUntil([](const SceneView& view) { return !view.has("LoadLayer"); }));
        EXPECT_EQ(player.topBar().at(0), "7");
    });
    EXPECT_EQ(readFile(data.path() + "en_wordsUTF8.txt"), englishWordList());
    for (const std::string& name : pictures)
        EXPECT_TRUE(readFile(data.path() + name).starts_with("\xFF\xD8\xFF"))
            << name << " is no JPEG picture";
}

struct HostilePath {
    const char* path;
    int status;
};

TEST(NginxContent, PathsOutsideTheListsAndPicturesAreRefused) {
    // A served folder with a file beside it and a link out of it, as a careless deploy might leave.
    testing_support::ScratchFolder outer;
    const std::string root = outer.path() + "content/";
    std::filesystem::create_directories(root + "images_en");
    writeFile(root + "images_en/images_en.txt", "CAT CATXYZABCDEFGH a.jpg b.jpg c.jpg d.jpg\n");
    writeFile(outer.path() + "secret.txt", "outside");
    std::filesystem::create_symlink(outer.path() + "secret.txt", root + "images_en/link.jpg");
    // Readable by anyone, so that only the configuration keeps the secret in.
    std::filesystem::permissions(outer.path(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    const NginxServer nginx(root);

    const HostilePath rows[] = {
        {"/images_en/images_en.txt", 200},
        {"/../secret.txt", 400},
        {"/images_en/../../secret.txt", 400},
        {"/images_en/%2e%2e/%2e%2e/secret.txt", 400},
        {"/%00", 400},
        {"/images_en/images_en.txt%00.jpg", 400},
        {"/images_en/link.jpg", 403}, // a link out of the folder is not followed
        {"/images_en/", 404},
        {"/images_en/missing.jpg", 404},
        {"/secret.txt", 404},
    };
    for (const HostilePath& row : rows) {
        SCOPED_TRACE(row.path);
        const PlainAnswer answer = plainGet(nginx.port(), row.path);
        EXPECT_EQ(answer.status, row.status);
        EXPECT_EQ(answer.body.find("outside"), std::string::npos);
    }
}

} // namespace
} // namespace e2e
