#pragma once
// The game screen's root layer, read from "stageboard/Lexiview/GameLayer011.stgb". It holds the
// picture board, the letter board, the top bar and the hint and share buttons.
//
// Each time it enters the stage it checks that the current word's pictures are on the device (else it
// hands over to the picture downloader and holds its children back); each time its entering transition
// finishes it refreshes the top bar, plays the start sound, shakes the hint and share buttons after ten
// seconds and applies the advert and rate-us rules. Dialogs pushed over it make it pass through these
// steps again at every opening and closing.
//
// One per process: built once (`buildShared`), kept in `GameManager::nodeGameLayer` and put into a
// new scene at every play. Threading: main thread.

#include <stage/layout/AnimationManager.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/scene/Layer.h>

#include <string>

class QVImageLayer;
class TopBar;

class GameLayer : public stage::Layer, public stage::MemberBinder, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/GameLayer011.stgb";

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// The game screen of this process: reads the layout into `GameManager::nodeGameLayer` when that is
    /// still empty (the layer is kept for good) and gives it; null when the file gives no game screen.
    static GameLayer* buildShared();

    // ---- layout binding -------------------------------------------------------------------------
    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    stage::MenuHandler resolveMenuSelector(stage::Ref* target, const std::string& name) override;

    // ---- what other screens use -----------------------------------------------------------------
    TopBar* getTopBar() const { return m_topBar.get(); }
    QVImageLayer* getImageLayer() const { return m_imageLayer.get(); }
    void setAnimationManager(stage::AnimationManager* manager) { mAnimationManager = manager; }
    stage::AnimationManager* getAnimationManager() const { return mAnimationManager.get(); }
    /// Pictures of the current word found missing when the layer last entered the stage.
    int getMissingPictureCount() const { return missingPictureCount; }
    /// Stops the shaking of both buttons (when both were found).
    void stopActionsCallback();

    // ---- dialogs opened from the game screen ----------------------------------------------------
    void onOpenHintStore(stage::Node* sender);
    void onOpenFriendsDialog(stage::Node* sender);
    void showRateLayer();
    void showLoadLayer();

    // ---- life cycle and input -------------------------------------------------------------------
    void onEnter() override;
    void onEnterTransitionFinished() override;
    void onExitTransitionStarted() override;
    void onBackKey() override;

  protected:
    GameLayer();

  private:
    /// Counts the current word's pictures missing from the writable folder (0 for shipped levels).
    static int countMissingPictures();
    void findShakeNodes();
    void startShaking();
    void applyAdvertRule() const;
    void applyRateUsRule();

    int missingPictureCount = 0;
    stage::RefPtr<QVImageLayer> m_imageLayer;
    stage::RefPtr<TopBar> m_topBar;
    stage::RefPtr<stage::AnimationManager> mAnimationManager;
    stage::Node* firstShakeNode = nullptr;  // not owned: a button of this layer's own tree
    stage::Node* secondShakeNode = nullptr; // not owned
};

class GameLayerLoader : public stage::LayerLoader {
  public:
    static GameLayerLoader* loader() { return stage::makeLoader<GameLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<GameLayer>(); }
};
