#include "QVImageLayer.h"

#include "AttentionWiggle.h"
#include "GameManager.h"
#include "MemberTable.h"
#include "PictureLocation.h"
#include "Sticker.h"
#include "TopBar.h"

#include <stage/actions/CompositeActions.h>
#include <stage/actions/InstantActions.h>
#include <stage/actions/IntervalActions.h>
#include <stage/core/Log.h>
#include <stage/io/FileUtils.h>
#include <stage/nodes/Sprite.h>
#include <stage/scene/Director.h>
#include <stage/scene/GraphicsView.h>
#include <stage/sound/SoundEngine.h>

#include <array>
#include <cmath>

namespace {

constexpr const char* kSource = "jni/../../Classes/QVImageLayer";
constexpr const char* kLogTag = "QVImageLayer";

constexpr int kOpenPictureTag = GameManager::kFirstPictureTag;
/// Containers 1000..1003 show the word's pictures 2, 3, 1 and 0.
constexpr std::array<int, kPicturesPerLevel> kPictureNameForTag = {2, 3, 1, 0};
/// The third child of the board is container 1000, which has no sticker to wobble.
constexpr std::size_t kStickerlessContainer = 2;
/// Neighbouring containers' centres lie their width plus this apart.
constexpr float kContainerGap = 7;
// Twice the size nearly fills the grid: a container 150 wide grows to 300, against 307 for two
// containers and their gap.
constexpr float kZoomedScale = 2;
/// A zoomed container is drawn over its neighbours.
constexpr int kZoomedZOrder = 10;

/// Surfaces this many pixels high or more draw the stickers a little smaller.
constexpr float kLargeSurfaceHeight = 800;
constexpr float kLargeSurfaceStickerScale = 0.93f;
const stage::Vec2 kLargeSurfaceStickerAnchor{0.53f, 0.46f};

// Tag 1000 gives offset 0 and so picture 2; tag 1003 gives picture 0. A tag outside the four gives
// -1, by which `loadPicture` knows a child that is no picture container.
int pictureNameIndex(int tag) {
    const int offset = tag - GameManager::kFirstPictureTag;
    if (offset < 0 || offset >= static_cast<int>(kPicturesPerLevel)) return -1;
    return kPictureNameForTag[offset];
}

/// The move that brings a container's centre onto the board's centre; `w` is the grid's pitch.
stage::Vec2 zoomOffset(int tag, float w) {
    // Per container from 1000 on, the way to the board's centre in half pitches.
    constexpr std::array<stage::Vec2, kPicturesPerLevel> kTowardsCentre = {
        {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}}};
    const int offset = tag - GameManager::kFirstPictureTag;
    if (offset < 0 || offset >= static_cast<int>(kPicturesPerLevel)) return {};
    const stage::Vec2 way = kTowardsCentre[static_cast<std::size_t>(offset)];
    return {way.x * w / 2, way.y * w / 2};
}

/// Whether `point` (world) lies in the box of the container's content size centred on its position.
/// With `edgesInside` a point on the box's edge counts as inside.
bool boxHolds(const stage::Node& container, stage::Vec2 point, bool edgesInside) {
    const stage::Node* parent = container.parent();
    // A position is relative to the parent, so the parent converts it; without one it is taken as
    // a world point.
    const stage::Vec2 centre =
        parent ? parent->convertToWorldSpace(container.position()) : container.position();
    const float dx = std::fabs(point.x - centre.x);
    const float dy = std::fabs(point.y - centre.y);
    // The container's own scale is not applied here, so a zoomed container is still tested at its
    // normal size.
    const float halfWidth = container.contentSize().width / 2;
    const float halfHeight = container.contentSize().height / 2;
    if (edgesInside) return dx <= halfWidth && dy <= halfHeight;
    return dx < halfWidth && dy < halfHeight;
}

/// A new tilt replaces one still running, so that a quick tap or slide never leaves a sticker
/// tilted by the slower tilt that began it.
constexpr int kTiltActionTag = 5;

void tiltSticker(stage::Node& container, float degrees, float seconds) {
    stage::Node* sticker = container.childByTag(QVImageLayer::kStickerTag);
    if (!sticker) return;
    sticker->stopActionByTag(kTiltActionTag);
    stage::Action* tilt = stage::RotateTo::create(seconds, degrees);
    tilt->setTag(kTiltActionTag);
    sticker->runAction(tilt);
}

/// The sticker bends and slides off in a quarter second, then hides and is put back straight for the
/// next level.
stage::Parallel* stickerPeel() {
    constexpr float kSeconds = 0.25f;
    constexpr float kInstant = 0.0001f;
    const stage::Vec2 slide{-50, -20};
    // The bend, stretch and slide run together, while the sequence beside them waits out the same
    // quarter second before it hides the sticker. Only then is each change undone, so the player
    // does not see it jump back. The slide is undone by its exact opposite, wherever the sticker
    // sits. The scale ends at 1, and `loadPicture` sets the smaller one again on large surfaces.
    return stage::Parallel::create(
        {stage::SkewTo::create(kSeconds, 0, -10), stage::ScaleTo::create(kSeconds, 0.25f, 1.25f),
         stage::MoveBy::create(kSeconds, slide),
         stage::Sequence::create({stage::Delay::create(kSeconds), stage::Hide::create(),
                                  stage::SkewTo::create(kInstant, 0, 0),
                                  stage::ScaleTo::create(kInstant, 1, 1),
                                  stage::MoveBy::create(kInstant, {-slide.x, -slide.y})})});
}

bool largeSurface() {
    const stage::GraphicsView* view = stage::Director::shared().graphicsView();
    // Without a view the surface counts as small and the stickers keep the layout's scale.
    return view && view->frameSize().height >= kLargeSurfaceHeight;
}

/// The grid's pitch, a whole number of points: the container's width plus the gap.
float gridPitch(const stage::Node& container) {
    // A width of 150.6 gives 157.6 and so 157.
    return std::trunc(container.contentSize().width + kContainerGap);
}

} // namespace

QVImageLayer::QVImageLayer() {
    setBackKeyEnabled(true);
}

bool QVImageLayer::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<QVImageLayer> kMembers[] = {
        boundMember<&QVImageLayer::m_imageNodesTag>("m_imageNodesTag", 20),
        boundMember<&QVImageLayer::m_imageContainersTag>("m_imageContainersTag", 21),
    };
    return bindByTable<QVImageLayer>(*this, kMembers, target, name, value, kSource);
}

// ---- loading the pictures -----------------------------------------------------------------------

bool QVImageLayer::inputHeld() {
    // Any one of the three is enough to hold input back. Began, moved and ended each ask again, so
    // a touch that began freely is ignored from the moment one of them is set.
    return GameManager::touchState > 0 || GameManager::checking || GameManager::imageScaled;
}

std::string QVImageLayer::picturePath(std::string_view pictureName) {
    const GameManager& game = *GameManager::sharedGameManager();
    const std::string language = game.language;
    // For "ru", level 36 still reads from "ru/images/" and level 37 from the writable folder; for
    // other languages the change comes between levels 6 and 7.
    const std::string folder = game.getLevel() > lastShippedPictureLevel(language)
                                   ? stage::FileUtils::shared().writablePath()
                                   : language + "/images/";
    return folder + pictureFileName(language, pictureName);
}

void QVImageLayer::takeContainers() {
    // This is a copy in the children's order at this moment. `rotateStickers` depends on that
    // order, since it skips a container by its index.
    containers_.assign(children().begin(), children().end());
}

void QVImageLayer::onEnter() {
    const WordData word = GameManager::sharedGameManager()->getCurrentWord();
    Layer::onEnter();
    enableTouches(kTouchPriority, true);
    touchedTag_ = -1;
    // A flag left over from an unfinished zoom would make `inputHeld` refuse every touch.
    GameManager::imageScaled = false;
    takeContainers();
    for (const auto& container : containers_)
        loadPicture(*container, word);
    // The wiggle has to come after the loading, which sets the stickers' visibility and turns them
    // back to zero.
    rotateStickers();
}

void QVImageLayer::loadPicture(stage::Node& container, const WordData& word) {
    const int tag = container.tag();
    const int nameIndex = pictureNameIndex(tag);
    const stage::Node* placeholder = container.childByTag(kPlaceholderTag);
    if (nameIndex < 0 || !placeholder) return; // not a picture container

    const std::string name = word.images[nameIndex].str();
    stage::RefPtr<stage::Sprite> picture;
    if (isSafePictureName(name)) {
        picture = stage::Sprite::create(picturePath(name)); // logs when the file cannot be read
    } else {
        STAGE_LOG_ERROR(kLogTag, "picture name '%s' is not a plain file name; showing no picture",
                        name.c_str());
    }
    // A picture that cannot be shown leaves an empty cell rather than the last level's picture.
    if (!picture) picture = stage::Sprite::create();
    const float height = picture->contentSize().height;
    // The picture is fitted by height and keeps its proportions: 280 high in a placeholder of 140
    // gives a scale of 0.5. The empty sprite has no height, and the check avoids dividing by zero.
    if (height > 0) picture->setScale(placeholder->contentSize().height / height);
    picture->setAnchorPoint(placeholder->anchorPoint());
    picture->setPosition(placeholder->position());

    // The picture carries its container's tag, and that is how later calls find it. The old one
    // must go first, or entering again would pile up pictures under the same tag.
    container.removeChildByTag(tag, true);
    container.addChild(picture.get(), 0, tag);
    const bool open = GameManager::sharedGameManager()->checkImage(tag) != 0;
    // A closed picture is loaded too but stays hidden. Its visibility is what `onTouchEnded` reads
    // to tell an open picture from one the player cannot afford.
    picture->setVisible(open);

    if (tag == kOpenPictureTag) return;
    stage::Node* sticker = container.childByTag(kStickerTag);
    if (!sticker) return;
    sticker->setVisible(!open);
    // Clears a tilt that a touch or a wiggle may have left.
    sticker->setRotation(0);
    if (largeSurface()) {
        sticker->setScale(kLargeSurfaceStickerScale);
        sticker->setAnchorPoint(kLargeSurfaceStickerAnchor);
    }
}

// ---- stickers -----------------------------------------------------------------------------------

void QVImageLayer::updateStickerPrice() {
    takeContainers();
    for (const auto& container : containers_)
        Sticker::updatePrice(*container);
}

void QVImageLayer::rotateStickers() {
    // The sound depends on the touch state alone, so it plays even when every picture is open and
    // no sticker wiggles.
    if (GameManager::touchState <= 0) stage::SoundEngine::shared().playEffect("sounds/hint.mp3");
    const GameManager& game = *GameManager::sharedGameManager();
    for (std::size_t i = 0; i < containers_.size(); ++i) {
        if (i == kStickerlessContainer) continue;
        stage::Node& container = *containers_[i];
        if (game.checkImage(container.tag())) continue;
        // The search ends at the first unopened container, even if that one has no sticker.
        if (stage::Node* sticker = container.childByTag(kStickerTag))
            sticker->runAction(attentionWiggle(8.0f, 5));
        return; // one wobbling sticker is enough to draw the eye
    }
}

// ---- touches ------------------------------------------------------------------------------------

stage::Node* QVImageLayer::containerAt(stage::Vec2 point) const {
    // Edges count as outside, so a point in the gap between containers finds nothing.
    for (const auto& container : containers_)
        if (boxHolds(*container, point, false)) return container.get();
    return nullptr;
}

stage::Node* QVImageLayer::containerWithTag(int tag) const {
    for (const auto& container : containers_)
        if (container->tag() == tag) return container.get();
    return nullptr;
}

bool QVImageLayer::onTouchBegan(const stage::Touch& touch) {
    if (inputHeld()) return false;
    // The result is the zoomed container's tag, or -1 when none is zoomed.
    const int zoomed = GameManager::sharedGameManager()->checkImageScaled();
    if (zoomed != -1) {
        // Whatever it lands on, this touch only zooms the picture back when it ends.
        touchedTag_ = selectedTag_ = zoomed;
        return true;
    }
    stage::Node* container = containerAt(touch.location);
    if (!container) return false;
    // The two tags part ways once the finger moves: `touchedTag_` keeps the last container
    // entered, while `selectedTag_` falls to 0 when the finger leaves the tilted one.
    touchedTag_ = container->tag();
    tiltSticker(*container, 5, 0.1f);
    selectedTag_ = container->tag();
    return true;
}

void QVImageLayer::onTouchMoved(const stage::Touch& touch) {
    if (inputHeld()) return;
    // Copied before the loop changes the member, so the container being left is still recognised
    // and tilted back when the one being entered comes earlier in the list.
    const int selected = selectedTag_;
    for (const auto& container : containers_) {
        // Leaving needs a point beyond the edge and entering one within it, so a finger exactly on
        // the edge keeps its sticker tilted without flicker.
        if (container->tag() == selected && !boxHolds(*container, touch.location, true)) {
            tiltSticker(*container, 0, 0.05f);
            selectedTag_ = 0;
        }
        if (container->tag() != selected && boxHolds(*container, touch.location, false)) {
            touchedTag_ = container->tag();
            tiltSticker(*container, 5, 0.1f);
            selectedTag_ = container->tag();
        }
    }
}

void QVImageLayer::onTouchEnded(const stage::Touch& touch) {
    if (inputHeld()) return;
    GameManager& game = *GameManager::sharedGameManager();
    const int zoomed = game.checkImageScaled();
    // This goes before the search for a container, so a release anywhere on the board zooms the
    // picture back.
    if (zoomed != -1) {
        zoomBack(zoomed);
        return;
    }
    stage::Node* container = containerAt(touch.location);
    // The release must fall on the container last entered. Letting go in a gap or outside the
    // board neither opens nor zooms anything.
    if (!container || container->tag() != touchedTag_) return;
    if (game.openImage(container->tag())) {
        revealPicture(*container);
        return;
    }
    // Open already (zoom it) or too few coins (the sticker only tilts back).
    const stage::Node* picture = container->childByTag(container->tag());
    if (!picture) return;
    tiltSticker(*container, 0, 0.05f);
    // A picture still hidden here was not paid for, so it is not zoomed.
    if (picture->isVisible()) zoomIn(*container);
}

void QVImageLayer::revealPicture(stage::Node& container) {
    stage::SoundEngine::shared().playEffect("sounds/sticker.mp3");
    stage::Node* picture = container.childByTag(container.tag());
    stage::Node* sticker = container.childByTag(kStickerTag);
    if (picture) {
        picture->setZOrder(0);
        picture->setVisible(true);
    }
    // The sticker lies above the picture just made visible, which therefore appears from beneath
    // it as it peels off.
    if (sticker) sticker->setZOrder(1);
    const GameManager& game = *GameManager::sharedGameManager();
    // The figures are read after `openImage` has done its work, so the bar shows what is left
    // after the purchase.
    if (topBar_) topBar_->updateLevelScoreMoney(game.getLevel(), game.getScore(), game.getMoney());
    if (sticker) sticker->runAction(stickerPeel());
    updateStickerPrice();
}

void QVImageLayer::zoomIn(stage::Node& container) {
    // Set before the animation starts, so no touch can begin a second zoom; `endScale` clears it.
    GameManager::imageScaled = true;
    runZoom(container, zoomOffset(container.tag(), gridPitch(container)), kZoomedScale);
    // Raised at once, so the picture already covers its neighbours while it grows.
    container.setZOrder(kZoomedZOrder);
    // The stored tag outlasts the animation and makes the next touch a zoom back.
    GameManager::sharedGameManager()->setImageScaled(container.tag());
}

void QVImageLayer::zoomBack(int tag) {
    touchedTag_ = selectedTag_ = tag;
    stage::Node* container = containerWithTag(tag);
    if (!container) return;
    // The pitch comes from the content size, which scaling does not change, so the negated offset
    // returns the container to where it started.
    const stage::Vec2 offset = zoomOffset(tag, gridPitch(*container));
    runZoom(*container, {-offset.x, -offset.y}, 1);
    // The tag is cleared when the way back starts, not when it ends. Until then the flag set below
    // keeps touches out.
    GameManager::sharedGameManager()->setImageScaled(-1);
    GameManager::imageScaled = true;
}

void QVImageLayer::runZoom(stage::Node& container, stage::Vec2 offset, float scale) {
    // The move and the scaling share one duration, and the call follows when both are done. The
    // move is relative, so overlapping zooms would leave the container off its place; the
    // `imageScaled` flag prevents that.
    container.runAction(
        stage::Sequence::create({stage::Parallel::create({stage::MoveBy::create(kZoomSeconds, offset),
                                                          stage::ScaleTo::create(kZoomSeconds, scale)}),
                                 stage::Call::create([this](stage::Node* zoomed) { endScale(zoomed); })}));
}

// Both directions end here, and input is free again once the flag is cleared.
void QVImageLayer::endScale(stage::Node* container) {
    GameManager::imageScaled = false;
    if (container) container->setZOrder(kZoomedZOrder);
}
