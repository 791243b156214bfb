#include "ImageLayer.h"

#include "GameManager.h"
#include "MemberTable.h"

#include <stage/core/Log.h>
#include <stage/nodes/Sprite.h>

namespace {
constexpr const char* kSource = "jni/../../Classes/ImageLayer";
}

ImageLayer::ImageLayer() {
    setBackKeyEnabled(true);
}

bool ImageLayer::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<ImageLayer> kMembers[] = {
        boundMember<&ImageLayer::m_imageNodesTag>("m_imageNodesTag", 18),
        boundMember<&ImageLayer::m_imageContainersTag>("m_imageContainersTag", 19),
    };
    return bindByTable<ImageLayer>(*this, kMembers, target, name, value, kSource);
}

void ImageLayer::onEnter() {
    Layer::onEnter();
    const std::vector<stage::Node*> containers = children();
    for (std::size_t i = 0; i < containers.size(); ++i)
        placePicture(*containers[i], static_cast<int>(i) + 1);
}

void ImageLayer::placePicture(stage::Node& container, int number) {
    stage::Node* placeholder = container.childByTag(kPlaceholderTag);
    if (!placeholder) {
        STAGE_LOG_WARN("ImageLayer", "menu picture container %d has no placeholder", number);
        return;
    }
    const std::string file = std::string(GameManager::sharedGameManager()->language) + "/MainMenuImage" +
                             std::to_string(number) + ".jpg";
    stage::Sprite* picture = stage::Sprite::create(file);
    // Without a picture the container keeps its placeholder, as the removal comes only after this
    // check.
    if (!picture) return;

    const float placeholderWidth = placeholder->contentSize().width;
    // On a later entry the placeholder is the earlier picture. A 400-wide picture fitted to a
    // 200-wide placeholder got scale 0.5; its replacement is also 400 wide, so that 0.5 is copied
    // here instead of being recomputed as 1.
    if (picture->contentSize().width == placeholderWidth) {
        picture->setScale(placeholder->scaleX(), placeholder->scaleY());
    } else {
        // The placeholder's own scale is not applied here: the width alone sizes the picture.
        picture->setScale(placeholderWidth / picture->contentSize().width);
    }
    picture->setAnchorPoint(placeholder->anchorPoint());
    picture->setPosition(placeholder->position());
    picture->setTag(kPlaceholderTag);
    container.removeChildByTag(kPlaceholderTag, true);
    container.addChild(picture);
}
