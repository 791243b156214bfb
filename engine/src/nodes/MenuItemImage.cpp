#include "stage/nodes/MenuItemImage.h"

#include "HitTesting.h"

namespace stage {

namespace {
Sprite* optionalImage(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
} // namespace

MenuItemImage::MenuItemImage() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadesColor(true);
    setCascadesOpacity(true);
}

MenuItemImage* MenuItemImage::create() {
    auto* item = new MenuItemImage();
    item->autorelease();
    return item;
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) return nullptr;
    MenuItemImage* item = create();
    item->setNormalImage(normal);
    item->setSelectedImage(optionalImage(selectedFile));
    item->setDisabledImage(optionalImage(disabledFile));
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::replaceImage(RefPtr<Sprite>& slot, Sprite* image) {
    if (slot == image) return;
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Vec2());
        image->setPosition(Vec2());
        addChild(image);
    }
    showCurrentImage();
}

void MenuItemImage::setNormalImage(Sprite* image) {
    replaceImage(normal_, image);
    setContentSize(image ? image->contentSize() : Size());
}

void MenuItemImage::setSelectedImage(Sprite* image) {
    replaceImage(selectedImage_, image);
}
void MenuItemImage::setDisabledImage(Sprite* image) {
    replaceImage(disabled_, image);
}

void MenuItemImage::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) selected_ = false;
    showCurrentImage();
}

void MenuItemImage::select() {
    if (!enabled_) return;
    selected_ = true;
    showCurrentImage();
}

void MenuItemImage::unselect() {
    selected_ = false;
    showCurrentImage();
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItemImage> keepAlive(this); // the callback may remove the item from its menu
    callback_(this);
}

bool MenuItemImage::containsWorldPoint(Vec2 worldPoint) const {
    return stage::containsWorldPoint(*this, worldPoint);
}

void MenuItemImage::showCurrentImage() {
    Sprite* shown = normal_.get();
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (selected_ && selectedImage_)
        shown = selectedImage_.get();
    for (Sprite* image : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

} // namespace stage
