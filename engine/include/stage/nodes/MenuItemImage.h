#pragma once
// A button made of pictures: the normal one, the selected one while a finger presses it, and the
// disabled one while it is switched off (each falls back to the normal picture when not given). Its
// callback runs when a press is released over it. A `Menu` delivers the touches.
//
// The pictures are the item's own children; the content size is the normal picture's. Colour and
// opacity pass down to them. Anchor point (0.5, 0.5) by default.

#include "stage/nodes/Sprite.h"
#include "stage/scene/Node.h"

#include <functional>
#include <string>

namespace stage {

class MenuItemImage : public Node {
  public:
    using Callback = std::function<void(Node* sender)>;

    /// Null when the normal picture cannot be read; an empty or unreadable selected or disabled file
    /// falls back to the normal picture.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = "", Callback callback = {});
    /// An item without pictures yet (the layout reader sets them).
    static MenuItemImage* create();

    void setNormalImage(Sprite* image);
    void setSelectedImage(Sprite* image);
    void setDisabledImage(Sprite* image);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }

    /// A finger came down on the item (or slid back onto it).
    void select();
    /// The finger left the item or lifted.
    void unselect();
    /// Runs the callback (a press released over the item).
    void activate();

    /// Whether `worldPoint` lies on the item (its content rectangle, edges included).
    bool containsWorldPoint(Vec2 worldPoint) const;

  protected:
    MenuItemImage();

  private:
    void replaceImage(RefPtr<Sprite>& slot, Sprite* image);
    void showCurrentImage();

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> selectedImage_;
    RefPtr<Sprite> disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace stage
