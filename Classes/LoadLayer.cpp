#include "LoadLayer.h"

#include "ChildPath.h"
#include "DialogLayout.h"
#include "GameManager.h"
#include "Localisation.h"
#include "PictureDownload.h"
#include "PictureLocation.h"

#include <stage/core/Log.h>
#include <stage/io/FileUtils.h>
#include <stage/io/Settings.h>
#include <stage/scene/Director.h>
#include <stage/scene/TransitionFade.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

constexpr const char* kTag = "LoadLayer";
constexpr int kFailedBatchCount = -100;
/// The root's child at index 6 holds the downloader's labels; the layout's contract fixes the first two
/// (the one at index 0 and the status text), the progress line follows them.
constexpr ChildPath<2> kFixedFirstLabel{6, 0};
constexpr ChildPath<2> kFixedStatusLabel{6, 1};
constexpr ChildPath<2> kProgressLabel{6, 2};

LoadLayer* g_openDownloader = nullptr; // not owned: the layer clears it when it closes or goes

std::string& contentUrlSetting() {
    static std::string url = stage::Settings::shared().contentUrl;
    return url;
}

/// The scene the player is looking at: the incoming one while a fade brings it in.
stage::Scene* sceneShown() {
    stage::Scene* scene = stage::Director::shared().runningScene();
    if (auto* fade = dynamic_cast<stage::TransitionFade*>(scene)) return fade->incoming();
    return scene;
}

void centreAnchor(stage::Node* node) {
    if (node) node->setAnchorPoint({0.5f, 0.5f});
}

/// `text` with each `{name}` replaced by its value. The text comes from a language table, so it is
/// never used as a format.
std::string filledIn(std::string text, std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, mark.size(), std::to_string(value));
    }
    return text;
}

} // namespace

LoadLayer::LoadLayer() {
    setBackKeyEnabled(true);
}

LoadLayer::~LoadLayer() {
    if (g_openDownloader == this) g_openDownloader = nullptr;
}

LoadLayer* LoadLayer::openDownloader() {
    return g_openDownloader && g_openDownloader->parent() ? g_openDownloader : nullptr;
}

const std::string& LoadLayer::contentUrl() {
    return contentUrlSetting();
}

void LoadLayer::setContentUrl(std::string url) {
    contentUrlSetting() = std::move(url);
}

bool LoadLayer::bindMember(stage::Ref*, const std::string&, stage::Ref*) {
    return false;
}

// ---- opening and closing ------------------------------------------------------------------------

void LoadLayer::showOverRunningScene() {
    // A game screen that enters again under its downloader (the push below does that) opens no second.
    if (openDownloader()) return;
    stage::Scene* scene = sceneShown();
    if (!scene) return;

    const stage::LayoutRead read = readDialogLayout(kLayoutFile, "DialogLayer", LoadLayerLoader::loader());
    if (read.animationManager) read.animationManager->runTimeline("Loop");
    auto* downloader = dialogAtRoot<LoadLayer>(read, kLayoutFile);
    if (!downloader) return;
    centreAnchor(childAtPath(downloader, kFixedFirstLabel));
    const stage::Label* status = downloader->statusLabel();
    downloader->showStatus(status ? status->string() : std::string()); // the layout's text is the key

    g_openDownloader = downloader;
    scene->addChild(downloader);
    stage::Director::shared().pushScene(scene);
}

void LoadLayer::removeFromScene() {
    if (g_openDownloader == this) g_openDownloader = nullptr;
    removeFromParent(true);
}

int LoadLayer::levelsThisOpening() const {
    const int level = GameManager::sharedGameManager()->getLevel();
    return 1 + std::clamp(GameManager::wordsLoaded - 1 - level, 0, kMostLevelsAhead);
}

void LoadLayer::showProgress() {
    auto* progress = dynamic_cast<stage::Label*>(childAtPath(this, kProgressLabel));
    const std::optional<std::string> text = loadLocalTable().text(kProgressKey);
    if (!progress || !text) return;
    progress->setString(
        filledIn(*text, {{"level", GameManager::sharedGameManager()->getLevel() + levelsAhead},
                         {"number", levelsAhead + 1},
                         {"count", levelsThisOpening()}}));
}

stage::Label* LoadLayer::statusLabel() {
    return dynamic_cast<stage::Label*>(childAtPath(this, kFixedStatusLabel));
}

void LoadLayer::showStatus(const std::string& key) {
    centreAnchor(childAtPath(this, kFixedStatusLabel));
    stage::Label* status = statusLabel();
    if (!status) return;
    if (std::optional<std::string> text = loadLocalTable().text(key)) status->setString(*text);
}

void LoadLayer::onEnterTransitionFinished() {
    Layer::onEnterTransitionFinished();
    // A downloader runs its batches once, and only as the one open downloader.
    if (started || !isOpen()) return;
    started = true;
    GameManager::loaded = 0;
    completionCount = 0;
    batchCount = 0;
    levelsAhead = 0;
    checkLoadNextImages(GameManager::sharedGameManager()->getLevel());
}

void LoadLayer::onBackKey() {
    if (GameManager::loaded == kFailed) {
        batchCount = 0;
        GameManager::touchState = 0;
        removeFromScene();
        stage::Director::shared().popToRootScene();
        return;
    }
    if (completionCount == 0 && batchCount == 0) {
        GameManager::touchState = 0;
        removeFromScene();
        stage::Director::shared().popScene();
    }
    // Otherwise pictures are on their way: the player waits for them.
}

// ---- batches --------------------------------------------------------------------------------------

void LoadLayer::checkLoadNextImages(int level) {
    if (GameManager::loaded == kFailed) return;
    GameManager& game = *GameManager::sharedGameManager();
    ++batchCount;
    showProgress();
    bool refused = false;
    for (const auto& name : game.getWordForLevel(level).images) {
        if (!isSafePictureName(name)) {
            // The name came with the word list; it must not reach a path or an address.
            STAGE_LOG_ERROR(kTag, "level %d: refusing a picture name that is not a plain file name", level);
            refused = true;
            continue;
        }
        if (checkImageFile(name))
            ++GameManager::loaded;
        else
            requestPicture(pictureFileName(game.language, name));
    }
    if (refused) {
        onDownloadFailed();
        return;
    }
    if (GameManager::loaded == 4) {
        // Nothing to fetch for this level: go straight on rather than wait for an answer that never comes.
        completionCount = 4;
        onDownloadFinished();
    }
}

bool LoadLayer::checkImageFile(std::string_view pictureName) const {
    return downloadedPictureExists(GameManager::sharedGameManager()->language, pictureName);
}

void LoadLayer::requestPicture(const std::string& fileName) {
    stage::HttpRequest request;
    request.url = pictureAddress(contentUrl(), GameManager::sharedGameManager()->language, fileName);
    request.tag = fileName;
    request.target = stage::RefPtr<stage::Ref>(this);
    request.bodyStep = pictureKeeperFor(stage::FileUtils::shared().writablePath() + fileName);
    request.onCompleted = [this, fileName](const stage::HttpResponse& response) {
        onHttpRequestCompleted(fileName, response);
    };
    stage::HttpClient::shared().send(std::move(request));
}

void LoadLayer::onHttpRequestCompleted(const std::string& fileName, const stage::HttpResponse& response) {
    const bool kept = downloadedPictureKept(response, stage::FileUtils::shared().writablePath() + fileName);
    if (!isOpen()) return; // answered after its downloader closed: the picture is all it brings
    ++completionCount;
    if (!kept) {
        onDownloadFailed();
        return;
    }
    if (GameManager::loaded == kFailed) return; // failed already: later pictures are only kept
    if (++GameManager::loaded == 4) onDownloadFinished();
}

void LoadLayer::onDownloadFinished() {
    GameManager::loaded = 0;
    completionCount = 0;
    batchCount = 0;
    ++levelsAhead;
    const int level = GameManager::sharedGameManager()->getLevel();
    // The table's last row is never fetched ahead: it comes when it is the current level.
    if (levelsAhead <= kMostLevelsAhead && level + levelsAhead < GameManager::wordsLoaded) {
        checkLoadNextImages(level + levelsAhead);
        return;
    }
    removeFromScene();
    stage::Director::shared().popScene();
}

void LoadLayer::onDownloadFailed() {
    if (GameManager::loaded == kFailed) return;
    completionCount = 0;
    showStatus("$(Load failed)");
    batchCount = kFailedBatchCount;
    GameManager::loaded = kFailed;
    // The "Loop" timeline keeps running; the back key now leads to the main menu.
}
