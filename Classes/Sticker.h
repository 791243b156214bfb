#pragma once
// The price sticker over a covered picture of the picture board: the sticker picture (`m_sprite`), the
// price on its tag (`m_label`, a child of the sticker picture) and the coin beside it (`m_labelIcon`).
// A node class of the board's layout ("Sticker"), read from a layout of its own.
//
// The price is "0" while no picture has been bought at this level (the first one is free) and "30"
// after that. The board reaches each sticker's price label by child order, so the label must stay the
// first child of the sticker's first child.
//
// Threading: main thread.

#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/Label.h>
#include <stage/nodes/Sprite.h>
#include <stage/scene/Layer.h>

#include <string>

class Sticker : public stage::Layer, public stage::MemberBinder {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/Sticker.stgb";

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// "0" before the level's first bought picture, "30" after it.
    static std::string priceText();
    /// Shows the price on every sticker of a picture container: for each child of `container`, the
    /// first child of its first child is the price label. Children without children are passed over.
    static void updatePrice(stage::Node& container);

    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    /// Shows the price and sets the small pieces (the coin) on their anchor.
    void onEnter() override;

    stage::Sprite* sprite() const { return m_sprite.get(); }
    stage::Label* label() const { return m_label.get(); }
    stage::Sprite* labelIcon() const { return m_labelIcon.get(); }

  protected:
    Sticker();

  private:
    stage::RefPtr<stage::Sprite> m_sprite;
    stage::RefPtr<stage::Label> m_label;
    stage::RefPtr<stage::Sprite> m_labelIcon;
};

class StickerLoader : public stage::LayerLoader {
  public:
    static StickerLoader* loader() { return stage::makeLoader<StickerLoader>(); }
    stage::Node* createNode() override { return stage::create<Sticker>(); }
};
