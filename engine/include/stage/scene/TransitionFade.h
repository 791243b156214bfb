#pragma once
// A scene change through a colour: the outgoing scene fades into the colour during the first half, the
// incoming scene fades out of it during the second.
//
// Life cycle: when the fade starts the incoming scene enters and the outgoing one gets "exit transition
// started"; when it ends the outgoing scene exits and the incoming one gets "entering transition
// finished". Input is held while a fade runs. The director drives the fade; the renderer reads
// `sceneShown`, `color` and `overlayOpacity` to draw it.
//
// Ownership: retains both scenes until it ends.

#include "stage/scene/Scene.h"

namespace stage {

class TransitionFade : public Scene {
  public:
    /// A fade of `seconds` to `incoming` through `color` (default black).
    static TransitionFade* create(float seconds, Scene* incoming, Color3B color = Color3B::Black);

    float duration() const { return duration_; }
    Color3B color() const { return color_; }
    Scene* incoming() const { return incoming_.get(); }
    /// The scene that was running when the fade started; null before.
    Scene* outgoing() const { return outgoing_.get(); }
    /// 0 when the fade starts, 1 when it ends.
    float progress() const;
    bool isFinished() const { return finished_; }

    /// The outgoing scene during the first half, the incoming one during the second.
    Scene* sceneShown() const;
    /// Opacity of the colour over `sceneShown`: rises 0→255 in the first half, falls back in the second.
    std::uint8_t overlayOpacity() const;

  private:
    friend class Director;
    TransitionFade(float seconds, Scene* incoming, Color3B color);
    /// Starts the fade away from `outgoing` (may be null): incoming enters, outgoing starts to leave.
    void begin(Scene* outgoing);
    /// Advances by `dt`; completes the life cycle when the time is up.
    void advance(float dt);
    /// Completes the life cycle now: outgoing exits, incoming finishes entering.
    void finish();

    float duration_;
    Color3B color_;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
    double elapsed_ = 0;
    bool finished_ = false;
};

} // namespace stage
