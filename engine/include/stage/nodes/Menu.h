#pragma once
// Holds image menu items and takes the touches on them, ahead of every other layer (priority -128).
// A touch that lands on an enabled, visible item is claimed: the item shows its selected picture while
// the finger is over it, and its callback runs when the finger lifts over it. A touch that lands on no
// item is left to the layers behind.
//
// The items are the menu's children that are `MenuItemImage`s; the topmost item under a finger wins.

#include "stage/scene/Layer.h"

namespace stage {

class MenuItemImage;

class Menu : public Layer {
  public:
    static constexpr int kTouchPriority = -128;

    static Menu* create();

    /// A disabled menu takes no touches. Default on.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

  protected:
    Menu();

  private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;

    bool enabled_ = true;
    RefPtr<MenuItemImage> pressed_;
};

} // namespace stage
