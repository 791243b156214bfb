#include "HintDialogLayer.h"

#include "AdsManager.h"
#include "ChildPath.h"
#include "CoinPacks.h"
#include "DialogLayout.h"
#include "GameManager.h"
#include "Localisation.h"
#include "StoreDialogLayer.h"

#include <stage/scene/Director.h>

namespace {

constexpr stage::Vec2 kCentre{0.5f, 0.5f};
constexpr int kRemoveLettersTag = 0;
constexpr int kOpenLetterTag = 1;

/// Above 1 the coin store is open over the dialog, and the dialog's buttons wait for it to close.
bool storeIsOver() {
    return GameManager::touchState > 1;
}

void centre(stage::Node* node) {
    if (node) node->setAnchorPoint(kCentre);
}

/// A hint's name plate holds, at the places the layout's contract fixes, its mark and its name.
constexpr ChildPath<1> kFixedPlateMark{0};
constexpr ChildPath<1> kFixedPlateName{1};

/// A hint's name plate: a mark hanging from its top-left corner, and the name above its middle.
void prepareNamePlate(stage::Node& plate, const stage::Dictionary& table) {
    if (stage::Node* mark = childAtPath(&plate, kFixedPlateMark)) mark->setAnchorPoint({0, 1});
    if (stage::Node* name = childAtPath(&plate, kFixedPlateName)) {
        name->setAnchorPoint({0.5f, -0.2f});
        localiseLabel(name, table);
    }
}

/// One hint group of a panel: its icon, its name plate and its description.
void prepareGroup(stage::Node& group, const stage::Dictionary& table) {
    const std::vector<stage::Node*>& parts = group.children();
    for (std::size_t position = 0; position < parts.size(); ++position) {
        stage::Node* part = parts[position];
        // Positions without a branch here keep the anchor and text the layout gave them.
        if (position == 0) {
            centre(part);
        } else if (position == 3) {
            prepareNamePlate(*part, table);
        } else if (position == 4) {
            centre(part);
            localiseLabel(part, table);
        }
    }
}

void preparePanel(stage::Node& panel, const stage::Dictionary& table) {
    const std::vector<stage::Node*>& items = panel.children();
    for (std::size_t position = 0; position < items.size(); ++position) {
        stage::Node* item = items[position];
        // The cases are child indices, not tags: inserting a node into the layout shifts every
        // later piece to another case.
        switch (position) {
        case 0:
            centre(item);
            break;
        case 2:
            centre(item);
            localiseLabel(item, table);
            break;
        case 3:
        case 4:
        case 5:
            prepareGroup(*item, table);
            break;
        case 6:
        case 7:
            centre(item);
            localiseButtonTitle(item, table);
            break;
        default:
            break;
        }
    }
}

} // namespace

HintDialogLayer::HintDialogLayer() {
    setBackKeyEnabled(true);
}

std::string HintDialogLayer::itemIdFromTag(int index) {
    // The leading :: picks the free function; without it the name would resolve to this member,
    // which would call itself without end.
    return ::itemIdFromTag(index);
}

void HintDialogLayer::open() {
    // Raised before the layout is read, so the failure branch below has to take it back before
    // returning.
    ++GameManager::touchState;
    playClickSound();
    const stage::LayoutRead read =
        readDialogLayout(kLayoutFile, "HintDialogLayer", HintDialogLayerLoader::loader());
    if (read.animationManager) read.animationManager->runTimeline("Enter");
    auto* dialog = dialogAtRoot<HintDialogLayer>(read, kLayoutFile);
    if (!dialog) {
        --GameManager::touchState;
        stage::Director::shared().end();
        return;
    }
    dialog->preparePanels(loadLocalTable());
    showOverRunningScene(*dialog);
}

void HintDialogLayer::preparePanels(const stage::Dictionary& table) {
    // A child without children of its own is not treated as a panel and stays as the layout made
    // it.
    for (stage::Node* child : children())
        if (child->childCount() > 0) preparePanel(*child, table);
}

// ---- layout binding -----------------------------------------------------------------------------

stage::MenuHandler HintDialogLayer::resolveMenuSelector(stage::Ref* target, const std::string& name) {
    if (target != this || name != "onClose:") return {};
    return [this](stage::Node* sender) { onClose(sender); };
}

stage::ControlHandler HintDialogLayer::resolveControlSelector(stage::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onHintClick:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onHintClick(sender, event); };
    if (name == "onOpenStore:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onOpenStore(sender, event); };
    if (name == "onOpenTapjoy:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onOpenTapjoy(sender, event); };
    return {};
}

// ---- buttons and the back key -------------------------------------------------------------------

void HintDialogLayer::onHintClick(stage::Node* sender, stage::ControlEvent event) {
    if (storeIsOver()) return;
    playClickSound();
    GameManager& game = *GameManager::sharedGameManager();
    const int tag = sender ? sender->tag() : stage::Node::kNoTag;
    bool applied = false;
    if (tag == kRemoveLettersTag) {
        // A false result means the hint was not applied, and the code below then offers the coin
        // store instead.
        applied = game.invisRemoveLetters(false);
    } else if (tag == kOpenLetterTag) {
        applied = game.openOneLetter(false);
    } else {
        return;
    }
    // The letter board rebuilds itself from the game state when the game screen enters again.
    if (applied) {
        close();
    } else {
        // The store's guard still passes here, because touchState has not changed since the check
        // at the top.
        onOpenStore(sender, event);
    }
}

void HintDialogLayer::onOpenStore(stage::Node*, stage::ControlEvent) {
    if (storeIsOver()) return;
    StoreDialogLayer::open(&HintDialogLayer::itemIdFromTag);
}

void HintDialogLayer::onOpenTapjoy(stage::Node*, stage::ControlEvent) {
    if (storeIsOver()) return;
    playClickSound();
    // Unlike the coin store's, this offer wall leaves the save file unread on the way back.
    AdsManager::openOfferWall();
}

void HintDialogLayer::onClose(stage::Node*) {
    if (storeIsOver()) return;
    playClickSound();
    close();
}

void HintDialogLayer::onBackKey() {
    // Skips the storeIsOver() check that the buttons make, and plays no click.
    close();
}

void HintDialogLayer::close() {
    // Set to 0 rather than decremented, since the back key can arrive here with the count at 2.
    GameManager::touchState = 0;
    closeOverRunningScene(*this);
}
