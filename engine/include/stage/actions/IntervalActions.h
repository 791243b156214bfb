#pragma once
// Actions that change one property of the target over a number of seconds. "To" actions read the
// starting value when they start and end on the given value; "By" actions end on start + amount.

#include "stage/core/Geometry.h"
#include "stage/scene/Action.h"

namespace stage {

/// Waits; changes nothing.
class Delay : public FiniteTimeAction {
  public:
    static Delay* create(float seconds);
    void update(float) override {}

  private:
    using FiniteTimeAction::FiniteTimeAction;
};

class MoveTo : public FiniteTimeAction {
  public:
    static MoveTo* create(float seconds, Vec2 position);
    void start(Node* target) override;
    void update(float progress) override;

  protected:
    MoveTo(float seconds, Vec2 end) : FiniteTimeAction(seconds), end_(end) {}
    Vec2 start_;
    Vec2 end_;
};

class MoveBy : public MoveTo {
  public:
    static MoveBy* create(float seconds, Vec2 offset);
    void start(Node* target) override;

  private:
    MoveBy(float seconds, Vec2 offset) : MoveTo(seconds, {}), offset_(offset) {}
    Vec2 offset_;
};

/// Turns straight from the current angle to the given one (no wrapping to the shorter way), so the
/// node ends on exactly that angle.
class RotateTo : public FiniteTimeAction {
  public:
    static RotateTo* create(float seconds, float degrees);
    void start(Node* target) override;
    void update(float progress) override;

  protected:
    RotateTo(float seconds, float end) : FiniteTimeAction(seconds), end_(end) {}
    float start_ = 0;
    float end_;
};

class RotateBy : public RotateTo {
  public:
    static RotateBy* create(float seconds, float degrees);
    void start(Node* target) override;

  private:
    RotateBy(float seconds, float degrees) : RotateTo(seconds, 0), amount_(degrees) {}
    float amount_;
};

class ScaleTo : public FiniteTimeAction {
  public:
    static ScaleTo* create(float seconds, float scale) { return create(seconds, scale, scale); }
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float progress) override;

  private:
    ScaleTo(float seconds, Vec2 end) : FiniteTimeAction(seconds), end_(end) {}
    Vec2 start_;
    Vec2 end_;
};

class SkewTo : public FiniteTimeAction {
  public:
    static SkewTo* create(float seconds, float skewX, float skewY);
    void start(Node* target) override;
    void update(float progress) override;

  private:
    SkewTo(float seconds, Vec2 end) : FiniteTimeAction(seconds), end_(end) {}
    Vec2 start_;
    Vec2 end_;
};

class TintTo : public FiniteTimeAction {
  public:
    static TintTo* create(float seconds, Color3B color);
    void start(Node* target) override;
    void update(float progress) override;

  private:
    TintTo(float seconds, Color3B end) : FiniteTimeAction(seconds), end_(end) {}
    Color3B start_;
    Color3B end_;
};

class FadeTo : public FiniteTimeAction {
  public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void start(Node* target) override;
    void update(float progress) override;

  protected:
    FadeTo(float seconds, std::uint8_t end) : FiniteTimeAction(seconds), end_(end) {}

  private:
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

/// Fades to fully transparent.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float seconds);

  private:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

} // namespace stage
