#pragma once
// The picture board of the game screen: the four pictures of the current word in a two-by-two grid.
// The board refreshes the top bar after a bought picture through the top-bar reference that the game
// screen hands it at every pass.
//
// Threading: main thread.

#include <stage/Layer.h>
#include <stage/NodeLoader.h>

class TopBar;

class QVImageLayer : public stage::Layer {
  public:
    static QVImageLayer* create();

    /// Not owned: the top bar is a sibling in the game screen's tree.
    void setTopBar(TopBar* topBar) { topBar_ = topBar; }
    TopBar* getTopBar() const { return topBar_; }

  protected:
    QVImageLayer() = default;

  private:
    TopBar* topBar_ = nullptr;
};

class QVImageLayerLoader : public stage::LayerLoader {
  public:
    static QVImageLayerLoader* loader() { return stage::makeLoader<QVImageLayerLoader>(); }
    stage::Node* createNode() override { return QVImageLayer::create(); }
};
