#include "StoreDialogLayer.h"

#include "AdsManager.h"
#include "ChildPath.h"
#include "CoinPacks.h"
#include "DialogLayout.h"
#include "GameManager.h"
#include "Localisation.h"
#include "StoreCoins.h"

#include <stage/core/Log.h>
#include <stage/nodes/Label.h>
#include <stage/scene/Director.h>
#include <stage/store/StoreService.h>

#include <cstdio>
#include <optional>

namespace {

using stage::ItemNotFoundError;
using stage::StoreService;

constexpr int kFirstPackTag = 1000;
/// The panel the layout's contract fixes as the root's second child.
constexpr ChildPath<1> kFixedPanel{1};
/// A pack node's children: its background first, and its buy button, name and description from here on
/// in pack 0, one place later in the others.
constexpr std::size_t kPackBackground = 0;
constexpr std::size_t kPackButton = 2;
constexpr std::size_t kPackName = 3;
constexpr std::size_t kPackDescription = 4;
// Panel children 3 to 7 map to pack indices 0 to 4, both ends included.
constexpr std::size_t kFirstPackPosition = 3;
constexpr std::size_t kLastPackPosition = 7;
constexpr std::size_t kOfferWallButtonPosition = 8;
constexpr stage::Vec2 kCentre{0.5f, 0.5f};

struct PackTexts {
    std::string name;
    std::string description;
    std::string price;
};

/// What the store says of a pack, with the name and description in the player's language where the
/// language table has them ("money_1000_name", "money_1000_text"): the store's own texts are in one
/// language only. Nothing (and one log line) when the store's assets lack the item.
std::optional<PackTexts> packTexts(const std::string& itemId, const stage::Dictionary& table) {
    try {
        char price[32];
        std::snprintf(price, sizeof price, "$%.2f", StoreService::itemPrice(itemId));
        return PackTexts{table.text(itemId + "_name").value_or(StoreService::itemName(itemId)),
                         table.text(itemId + "_text").value_or(StoreService::itemDescription(itemId)), price};
    } catch (const ItemNotFoundError& error) {
        logItemNotFound(error);
        return std::nullopt;
    }
}

void setText(stage::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<stage::Label*>(node)) label->setString(text);
}

void setAnchor(stage::Node* node, stage::Vec2 anchor) {
    if (node) node->setAnchorPoint(anchor);
}

void fillPack(stage::Node& pack, const std::string& itemId, bool firstPack, const stage::Dictionary& table) {
    // Pack 0's node has one child fewer ahead of its buy button than the others.
    const std::size_t shift = firstPack ? 0 : 1;
    stage::Node* button = childAtPath(&pack, {kPackButton + shift});
    stage::Node* name = childAtPath(&pack, {kPackName + shift});
    stage::Node* description = childAtPath(&pack, {kPackDescription + shift});
    setAnchor(childAtPath(&pack, {kPackBackground}), kCentre);
    setAnchor(name, {0, 0.15f});
    setAnchor(description, {0, 1});

    const std::optional<PackTexts> texts = packTexts(itemId, table);
    if (!texts) return; // the layout's own texts stay
    if (auto* buy = dynamic_cast<stage::ControlButton*>(button))
        buy->setTitleForState(texts->price, stage::ControlState::Normal);
    setText(name, texts->name);
    setText(description, texts->description);
}

} // namespace

// Goes through two lookups: pack index to store item id, then item id to market product id. Only
// the second is caught here as a missing item.
std::string productIdFromTag(int index) {
    try {
        return StoreService::productId(itemIdFromTag(index));
    } catch (const ItemNotFoundError& error) {
        logItemNotFound(error);
        return "ERROR";
    }
}

StoreDialogLayer::StoreDialogLayer() {
    setBackKeyEnabled(true);
}

void StoreDialogLayer::open(PackTable packTable) {
    playClickSound();
    const stage::LayoutRead read =
        readDialogLayout(kLayoutFile, "StoreDialogLayer", StoreDialogLayerLoader::loader());
    if (read.animationManager) read.animationManager->runTimeline("Enter");
    auto* dialog = dialogAtRoot<StoreDialogLayer>(read, kLayoutFile);
    // Leaving here skips the count below, so `touchState` is raised only for a dialog that was
    // really shown.
    if (!dialog) {
        stage::Director::shared().end();
        return;
    }
    dialog->fillPanel(packTable, loadLocalTable());
    showOverRunningScene(*dialog);
    // TopBar's buttons do nothing while this is above 0, which keeps them quiet under the dialog.
    // `onClose` takes the one back.
    ++GameManager::touchState;
}

void StoreDialogLayer::fillPanel(PackTable packTable, const stage::Dictionary& table) {
    stage::Node* panel = childAtPath(this, kFixedPanel);
    if (!panel) return;
    const std::vector<stage::Node*>& items = panel->children();
    for (std::size_t position = 0; position < items.size(); ++position) {
        stage::Node* item = items[position];
        if (position == 0) {
            item->setAnchorPoint(kCentre);
        } else if (position == 2) {
            localiseLabel(item, table);
        } else if (position >= kFirstPackPosition && position <= kLastPackPosition) {
            const int packIndex = static_cast<int>(position - kFirstPackPosition);
            fillPack(*item, packTable(packIndex), packIndex == 0, table);
        } else if (position == kOfferWallButtonPosition) {
            localiseButtonTitle(item, table);
        }
    }
}

void StoreDialogLayer::setCurrencyMoney() {
    takeStoreCoins();
}

// ---- layout binding -----------------------------------------------------------------------------

stage::MenuHandler StoreDialogLayer::resolveMenuSelector(stage::Ref* target, const std::string& name) {
    // An empty handler means the name is not resolved here.
    if (target != this || name != "onClose:") return {};
    return [this](stage::Node* sender) { onClose(sender); };
}

stage::ControlHandler StoreDialogLayer::resolveControlSelector(stage::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onClick:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onClick(sender, event); };
    if (name == "onOpenTapjoy:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onOpenTapjoy(sender, event); };
    return {};
}

// ---- buttons and the back key -------------------------------------------------------------------

void StoreDialogLayer::onClick(stage::Node* sender, stage::ControlEvent) {
    playClickSound();
    stage::Node* pack = sender ? sender->parent() : nullptr;
    // The button itself carries no index; its parent, the pack node, does. A parent tagged 1002
    // gives index 2.
    const int packIndex = (pack ? pack->tag() : stage::Node::kNoTag) - kFirstPackTag;
    const std::string productId = productIdFromTag(packIndex);
    try {
        // The dialog stays open; the outcome comes back later as store events.
        StoreService::buyMarketItem(productId);
    } catch (const ItemNotFoundError& error) {
        logItemNotFound(error);
    }
}

void StoreDialogLayer::onOpenTapjoy(stage::Node*, stage::ControlEvent) {
    playClickSound();
    // Coins earned there are booked into the save file; the game screen reads it again on its return.
    GameManager::afterOfferWall = true;
    // Opened last, so the flag is already set when the wall takes over.
    AdsManager::openOfferWall();
}

void StoreDialogLayer::onClose(stage::Node*) {
    // Takes back only this dialog's own count, so a count held by something else remains.
    --GameManager::touchState;
    playClickSound();
    closeOverRunningScene(*this);
}

// Unlike the close button, the back key sets the count to 0 whatever it was, and plays no click.
void StoreDialogLayer::onBackKey() {
    GameManager::touchState = 0;
    closeOverRunningScene(*this);
}
