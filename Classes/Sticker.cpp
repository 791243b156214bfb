#include "Sticker.h"

#include "GameManager.h"
#include "MemberTable.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Sticker";

/// Pieces smaller than this both ways (the coin) sit on the small-piece anchor.
constexpr float kSmallPieceSize = 40;
const stage::Vec2 kSmallPieceAnchor{0.35f, 0.5f};

} // namespace

Sticker::Sticker() {
    setBackKeyEnabled(true);
}

std::string Sticker::priceText() {
    return GameManager::sharedGameManager()->getOpenedImagesCount() == 0 ? "0" : "30";
}

void Sticker::updatePrice(stage::Node& container) {
    const std::string price = priceText();
    for (stage::Node* child : container.children()) {
        // Both child counts are tested before index 0 is used, since a picture without a sticker
        // may have no children.
        if (child->childCount() == 0) continue;
        stage::Node* holder = child->children()[0];
        if (holder->childCount() == 0) continue;
        if (auto* label = dynamic_cast<stage::Label*>(holder->children()[0])) label->setString(price);
    }
}

bool Sticker::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<Sticker> kMembers[] = {
        boundMember<&Sticker::m_sprite>("m_sprite", 18),
        boundMember<&Sticker::m_label>("m_label", 19),
        boundMember<&Sticker::m_labelIcon>("m_labelIcon", 20),
    };
    return bindByTable<Sticker>(*this, kMembers, target, name, value, kSource);
}

void Sticker::onEnter() {
    Layer::onEnter();
    if (m_label) m_label->setString(priceText());
    for (stage::Node* child : children()) {
        const stage::Size size = child->contentSize();
        // Both sides must be under 40: a 30 by 50 piece keeps its anchor, and so does one of
        // exactly 40 by 40.
        if (size.width < kSmallPieceSize && size.height < kSmallPieceSize)
            child->setAnchorPoint(kSmallPieceAnchor);
    }
}
