#include "stage/nodes/ControlButton.h"

#include "HitTesting.h"

#include <algorithm>

namespace stage {

namespace {
constexpr int kBackgroundZ = -1;
constexpr int kTitleZ = 1;
} // namespace

ControlButton::ControlButton() {
    enableTouches(kTouchPriority, true);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadesColor(true);
    setCascadesOpacity(true);
}

ControlButton* ControlButton::create(const std::string& title, const LabelStyle& titleStyle) {
    auto* button = new ControlButton();
    button->autorelease();
    Label* label = Label::create(title, titleStyle);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->title_ = label;
    button->addChild(label, kTitleZ);
    button->setTitleForState(title, ControlState::Normal);
    return button;
}

void ControlButton::setTitleForState(const std::string& title, ControlState state) {
    look(state).title = title;
    layOut();
}

const std::string& ControlButton::titleForState(ControlState state) const {
    static const std::string kNone;
    const StateLook& own = look(state);
    const StateLook& normal = look(ControlState::Normal);
    return own.title ? *own.title : normal.title ? *normal.title : kNone;
}

void ControlButton::setTitleColorForState(Color3B color, ControlState state) {
    look(state).titleColor = color;
    layOut();
}

Color3B ControlButton::titleColorForState(ControlState state) const {
    return look(state).titleColor.value_or(look(ControlState::Normal).titleColor.value_or(Color3B::White));
}

void ControlButton::setBackgroundForState(Sprite* background, ControlState state) {
    RefPtr<Sprite>& held = look(state).background;
    if (held == background) return;
    if (held) removeChild(held.get(), true);
    held = background;
    if (background) addChild(background, kBackgroundZ);
    layOut();
}

Sprite* ControlButton::backgroundForState(ControlState state) const {
    Sprite* own = look(state).background.get();
    return own ? own : look(ControlState::Normal).background.get();
}

void ControlButton::setTitleLabel(Label* label) {
    if (!label || title_ == label) return;
    removeChild(title_.get(), true);
    title_ = label;
    addChild(label, kTitleZ);
    layOut();
}

void ControlButton::setPreferredSize(Size size) {
    preferredSize_ = size;
    layOut();
}

void ControlButton::addHandler(ControlEvent event, Handler handler) {
    handlers_.emplace_back(event, std::move(handler));
}

void ControlButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
    layOut();
}

void ControlButton::setSelected(bool selected) {
    selected_ = selected;
    layOut();
}

ControlState ControlButton::state() const {
    if (!enabled_) return ControlState::Disabled;
    if (highlighted_) return ControlState::Highlighted;
    return selected_ ? ControlState::Selected : ControlState::Normal;
}

void ControlButton::layOut() {
    const ControlState now = state();
    title_->setString(titleForState(now));
    // Without title colours the label keeps whatever colour the game gives it.
    const bool coloured =
        std::any_of(looks_.begin(), looks_.end(), [](const StateLook& each) { return each.titleColor; });
    if (coloured) title_->setColor(titleColorForState(now));
    Sprite* background = backgroundForState(now);
    Size size = preferredSize_;
    if (size.width <= 0 || size.height <= 0)
        size = background ? background->contentSize() : title_->contentSize();
    setContentSize(size);
    for (const StateLook& each : looks_) {
        const RefPtr<Sprite>& held = each.background;
        if (!held) continue;
        held->setVisible(held.get() == background);
        held->setAnchorPoint(Vec2());
        held->setPosition(Vec2());
        const Size own = held->contentSize();
        held->setScale(own.width > 0 ? size.width / own.width : 1,
                       own.height > 0 ? size.height / own.height : 1);
    }
    title_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void ControlButton::send(ControlEvent event) {
    RefPtr<ControlButton> keepAlive(this); // a handler may remove the button
    const auto handlers = handlers_;
    for (const auto& [wanted, handler] : handlers) {
        if (wanted == event) handler(this, event);
    }
}

bool ControlButton::onTouchBegan(const Touch& touch) {
    if (!enabled_ || !shownOnScreen(*this) || !containsWorldPoint(*this, touch.location)) return false;
    highlighted_ = inside_ = true;
    layOut();
    send(ControlEvent::TouchDown);
    return true;
}

void ControlButton::onTouchMoved(const Touch& touch) {
    const bool inside = containsWorldPoint(*this, touch.location);
    if (inside == inside_) {
        send(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
        return;
    }
    inside_ = highlighted_ = inside;
    layOut();
    send(inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
}

void ControlButton::onTouchEnded(const Touch& touch) {
    highlighted_ = inside_ = false;
    layOut();
    if (!enabled_) return; // switched off while pressed
    send(containsWorldPoint(*this, touch.location) ? ControlEvent::TouchUpInside
                                                   : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(const Touch&) {
    highlighted_ = inside_ = false;
    layOut();
    send(ControlEvent::TouchCancel);
}

} // namespace stage
