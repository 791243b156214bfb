#pragma once
// The picture downloader: a modal layer read from "stageboard/LoadLayer01.stgb" (class name
// "DialogLayer"), shown over the game screen with its "Loop" timeline running while the pictures of
// later levels come from the content server.
//
// It works level by level: a batch is the four pictures of one level, the missing ones requested in
// parallel; when all four are in place it goes on with the next level, the current level and at most
// seven after it, never the table's last row ahead of time. Then it removes itself and pops its scene,
// so the game screen enters again and finds its pictures. A failed download stops it with the
// localised "$(Load failed)" text, and the back key leads to the main menu. While it works, a line
// under the status says which level it fetches, of how many.
//
// `GameManager::loaded` counts the current batch's pictures in place, or holds `kFailed`. Only the
// open downloader touches it: a request that answers after its downloader closed only keeps its
// picture.
//
// The HTTP client keeps each picture itself, off the main thread, so that a level's four are decoded
// and written side by side; an answer's completion finds its picture in place, or refused.
//
// Ownership: the scene graph holds the layer while it shows; each request holds it until its answer
// has been handled. Threading: main thread; the HTTP client delivers answers there.

#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/net/HttpClient.h>
#include <stage/nodes/Label.h>
#include <stage/scene/Layer.h>

#include <string>
#include <string_view>

class LoadLayer : public stage::Layer, public stage::MemberBinder, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "stageboard/LoadLayer01.stgb";
    /// `GameManager::loaded` in the failure state.
    static constexpr int kFailed = -123;
    /// Levels fetched after the current one, at most.
    static constexpr int kMostLevelsAhead = 7;
    /// The language table's progress text, shown at child 6, 2 while a level's batch is under way:
    /// "{level}" is that level, "{number}" its place among the levels of this opening, "{count}" their
    /// number.
    static constexpr const char* kProgressKey = "load_progress";

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// Opens a downloader over the scene being shown (the incoming one during a fade) and pushes that
    /// scene once more. Does nothing while a downloader is open, or when the file gives no downloader.
    static void showOverRunningScene();
    /// The downloader that shows now, or null.
    static LoadLayer* openDownloader();
    /// The content server's base address, without a trailing '/'. Default: the content server setting.
    static const std::string& contentUrl();
    static void setContentUrl(std::string url);

    /// The downloader binds no members and resolves no selectors.
    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;

    /// Starts the first batch, once.
    void onEnterTransitionFinished() override;
    /// Failed: back to the main menu. Nothing started: closes. Downloading: ignored.
    void onBackKey() override;

    /// Starts the batch of `level`: counts the pictures in place, requests the missing ones.
    void checkLoadNextImages(int level);
    /// Whether the downloaded picture of a row's picture name opens for reading (never for an unsafe name).
    bool checkImageFile(std::string_view pictureName) const;
    /// The answer for the picture `fileName`: counted when its picture was kept, else the batch fails.
    void onHttpRequestCompleted(const std::string& fileName, const stage::HttpResponse& response);
    /// A batch is complete: the next level, or close.
    void onDownloadFinished();
    /// Shows the failure text and stops.
    void onDownloadFailed();

  protected:
    LoadLayer();
    ~LoadLayer() override;

  private:
    bool isOpen() const { return openDownloader() == this; }
    void requestPicture(const std::string& fileName);
    /// Removes the layer from its scene; the caller pops the scene stack.
    void removeFromScene();
    /// How many levels this opening fetches: the current one and those after it, at most
    /// `kMostLevelsAhead`, never the table's last row ahead.
    int levelsThisOpening() const;
    /// The progress label's text for the batch under way.
    void showProgress();
    /// The label at child 6, 1.
    stage::Label* statusLabel();
    /// Centres the status label and gives it the localisation table's text for `key`, when there is one.
    void showStatus(const std::string& key);

    bool started = false;
    int completionCount = 0; // answers handled in the current batch
    int batchCount = 0;      // batches started since the last reset; -100 when failed
    int levelsAhead = 0;     // the batch's level is the current level plus this
};

class LoadLayerLoader : public stage::LayerLoader {
  public:
    static LoadLayerLoader* loader() { return stage::makeLoader<LoadLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<LoadLayer>(); }
};
