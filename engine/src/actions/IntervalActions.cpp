#include "stage/actions/IntervalActions.h"

#include "stage/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {
template <class T> T* autoreleased(T* action) {
    return static_cast<T*>(action->autorelease());
}

std::uint8_t interpolateByte(std::uint8_t from, std::uint8_t to, float progress) {
    const float value = interpolate<float>(from, to, progress);
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}
} // namespace

Delay* Delay::create(float seconds) {
    return autoreleased(new Delay(seconds));
}

MoveTo* MoveTo::create(float seconds, Vec2 position) {
    return autoreleased(new MoveTo(seconds, position));
}

void MoveTo::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->position();
}

void MoveTo::update(float progress) {
    target()->setPosition(interpolate(start_, end_, progress));
}

MoveBy* MoveBy::create(float seconds, Vec2 offset) {
    return autoreleased(new MoveBy(seconds, offset));
}

void MoveBy::start(Node* target) {
    MoveTo::start(target);
    end_ = start_ + offset_;
}

RotateTo* RotateTo::create(float seconds, float degrees) {
    return autoreleased(new RotateTo(seconds, degrees));
}

void RotateTo::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->rotation();
}

void RotateTo::update(float progress) {
    target()->setRotation(interpolate(start_, end_, progress));
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    return autoreleased(new RotateBy(seconds, degrees));
}

void RotateBy::start(Node* target) {
    RotateTo::start(target);
    end_ = start_ + amount_;
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(seconds, {scaleX, scaleY}));
}

void ScaleTo::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = {target->scaleX(), target->scaleY()};
}

void ScaleTo::update(float progress) {
    const Vec2 scale = interpolate(start_, end_, progress);
    target()->setScale(scale.x, scale.y);
}

SkewTo* SkewTo::create(float seconds, float skewX, float skewY) {
    return autoreleased(new SkewTo(seconds, {skewX, skewY}));
}

void SkewTo::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = {target->skewX(), target->skewY()};
}

void SkewTo::update(float progress) {
    const Vec2 skew = interpolate(start_, end_, progress);
    target()->setSkew(skew.x, skew.y);
}

TintTo* TintTo::create(float seconds, Color3B color) {
    return autoreleased(new TintTo(seconds, color));
}

void TintTo::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->color();
}

void TintTo::update(float progress) {
    target()->setColor({interpolateByte(start_.r, end_.r, progress),
                        interpolateByte(start_.g, end_.g, progress),
                        interpolateByte(start_.b, end_.b, progress)});
}

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    return autoreleased(new FadeTo(seconds, opacity));
}

void FadeTo::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float progress) {
    target()->setOpacity(interpolateByte(start_, end_, progress));
}

FadeOut* FadeOut::create(float seconds) {
    return autoreleased(new FadeOut(seconds));
}

} // namespace stage
