#include "stage/nodes/Menu.h"

#include "HitTesting.h"

#include "stage/nodes/MenuItemImage.h"

namespace stage {

Menu::Menu() {
    enableTouches(kTouchPriority, true);
    setCascadesColor(true);
    setCascadesOpacity(true);
}

Menu* Menu::create() {
    auto* menu = new Menu();
    menu->autorelease();
    return menu;
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    const auto& items = children();
    for (auto child = items.rbegin(); child != items.rend(); ++child) {
        auto* item = dynamic_cast<MenuItemImage*>(*child);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!enabled_ || pressed_ || !shownOnScreen(*this)) return false;
    pressed_ = itemAt(touch.location);
    if (!pressed_) return false;
    pressed_->select();
    return true;
}

void Menu::onTouchMoved(const Touch& touch) {
    MenuItemImage* under = itemAt(touch.location);
    if (under == pressed_.get()) return;
    if (pressed_) pressed_->unselect();
    pressed_ = under;
    if (pressed_) pressed_->select();
}

void Menu::onTouchEnded(const Touch& touch) {
    RefPtr<MenuItemImage> item = std::move(pressed_);
    if (!item) return;
    item->unselect();
    if (item->containsWorldPoint(touch.location)) item->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    if (pressed_) pressed_->unselect();
    pressed_.reset();
}

} // namespace stage
