#pragma once
// A layer that fills its content size with one colour; its opacity is the fill's alpha. Dialogs use it
// to dim the screen behind them.

#include "stage/scene/Layer.h"

namespace stage {

class ColorLayer : public Layer {
  public:
    /// A layer the size of the window filled with `colour` (its alpha becomes the opacity).
    static ColorLayer* create(Color4B colour);
    static ColorLayer* create(Color4B colour, Size size);

    void draw(DrawContext& context) override;

  protected:
    ColorLayer() = default;
};

} // namespace stage
