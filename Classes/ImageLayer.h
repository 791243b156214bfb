#pragma once
// The main menu's pictures. Each child of this layer is a picture container holding a placeholder
// tagged 100; every time the layer enters the stage, container n's placeholder gives way to the
// language's picture "<language>/MainMenuImage<n>.jpg", fitted to the placeholder's width and put at
// its anchor and position. The picture then takes the tag 100 itself, so later enterings keep it
// where and as large as it is.
//
// Threading: main thread.

#include <stage/core/Integer.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/scene/Layer.h>

#include <string>

class ImageLayer : public stage::Layer, public stage::MemberBinder {
  public:
    static constexpr int kPlaceholderTag = 100;

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    void onEnter() override;

  protected:
    ImageLayer();

  private:
    static void placePicture(stage::Node& container, int number);

    stage::RefPtr<stage::Integer> m_imageNodesTag;
    stage::RefPtr<stage::Integer> m_imageContainersTag;
};

class ImageLayerLoader : public stage::LayerLoader {
  public:
    static ImageLayerLoader* loader() { return stage::makeLoader<ImageLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<ImageLayer>(); }
};
