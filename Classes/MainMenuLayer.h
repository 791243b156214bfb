#pragma once
// The main menu: the root scene once the splash has gone. It shows the language's menu pictures (its
// `ImageLayer`) and the play button, which pushes the game screen with a fade. The back key saves the
// game and closes the application.
//
// Read once per process from "stageboard/Lexiview/MainMenuLayer011.stgb"; stays at the root of the
// scene stack. Threading: main thread.

#include <stage/layout/AnimationManager.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/ControlButton.h>
#include <stage/scene/Layer.h>

#include <string>

class ImageLayer;

class MainMenuLayer : public stage::Layer, public stage::MemberBinder, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/MainMenuLayer011.stgb";

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    stage::ControlHandler resolveControlSelector(stage::Ref* target, const std::string& name) override;

    void setAnimationManager(stage::AnimationManager* manager) { mAnimationManager = manager; }
    stage::AnimationManager* getAnimationManager() const { return mAnimationManager.get(); }
    ImageLayer* getImageLayer() const { return m_imageLayer.get(); }

    /// The play button, whatever the event.
    void onClick(stage::Node* sender, stage::ControlEvent event);
    void onBackKey() override;

  protected:
    MainMenuLayer();

  private:
    stage::RefPtr<ImageLayer> m_imageLayer;
    stage::RefPtr<stage::AnimationManager> mAnimationManager;
};

class MainMenuLayerLoader : public stage::LayerLoader {
  public:
    static MainMenuLayerLoader* loader() { return stage::makeLoader<MainMenuLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<MainMenuLayer>(); }
};
