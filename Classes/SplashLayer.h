#pragma once
// The first scene's layer. At launch it holds only the splash picture; the content update and the
// move on to the main menu come with the splash screen itself.

#include <stage/Layer.h>

class SplashLayer : public stage::Layer {
  public:
    /// An autoreleased splash layer; null when the layer cannot be set up.
    static SplashLayer* create();

  protected:
    SplashLayer() = default;
};
