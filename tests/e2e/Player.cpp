#include "Player.h"

namespace e2e {

namespace {

constexpr int kLetterLabelTag = 2020202;
constexpr int kStickerTag = 200;
constexpr double kFlight = 0.6;       // a tile flies for at most 0.5 s
constexpr double kSettle = 1.5;       // entering timelines of the game screen
constexpr double kLevelComplete = 10; // 2 s to the level-complete screen, 5.2 s on it

// The letter board's child that holds `count` children: 8 slots or 14 tiles.
const SceneNode* boardRow(const SceneView& view, std::size_t count) {
    const SceneNode* board = view.firstOfClass("LetterLayer");
    if (!board) return nullptr;
    // Hidden children count too, so a row is still found when some of its slots do not show.
    for (const SceneNode* child : view.childrenOf(*board)) {
        if (view.childrenOf(*child).size() == count) return child;
    }
    return nullptr;
}

std::string letterOf(const SceneView& view, const SceneNode& tileOrSlot) {
    const SceneNode* label = view.childByTag(tileOrSlot, kLetterLabelTag);
    // A slot without a label gives an empty text, which slotTexts passes on.
    return label ? label->text : std::string();
}

bool onSettledGameScreen(const SceneView& view) {
    return !view.inTransition() && view.has("GameLayer") && !view.has("WinLayer");
}

// The top bar: its third child is the menu of its buttons, the second of them opens the coin store.
constexpr std::size_t kTopBarMenu = 2;
constexpr std::size_t kStoreButton = 1;
// The coin store: its second child is the panel, whose children 3 to 7 are the packs (each with its
// buy button) and whose last child is the menu of the close button.
constexpr std::size_t kStorePanel = 1;
constexpr std::size_t kFirstPackPosition = 3;

std::vector<const SceneNode*> storePanel(const SceneView& view) {
    const SceneNode* store = view.firstOfClass("StoreDialogLayer");
    const std::vector<const SceneNode*> parts =
        store ? view.childrenOf(*store) : std::vector<const SceneNode*>{};
    return parts.size() > kStorePanel ? view.childrenOf(*parts[kStorePanel])
                                      : std::vector<const SceneNode*>{};
}

} // namespace

bool Player::startPlaying() {
    if (!host_.runUntilShowing("MainMenuLayer")) return false;
    host_.runSeconds(kSettle);
    // Read only after settling, so the box is where the button came to rest.
    const SceneView menu = host_.scene();
    const SceneNode* play = menu.firstOfClass("stage::ControlButton");
    if (!play) return false;
    host_.tap(*play);
    if (!host_.runUntilShowing("GameLayer")) return false;
    host_.runSeconds(kSettle);
    return true;
}

bool Player::tapTile(const std::string& letter) {
    const SceneView view = host_.scene();
    const SceneNode* pool = boardRow(view, 14);
    if (!pool) return false;
    for (const SceneNode* tile : view.childrenOf(*pool)) {
        // The first match wins; a doubled letter is looked up again by the next call, in a new
        // view.
        if (tile->shown && letterOf(view, *tile) == letter) {
            host_.tap(*tile);
            host_.runSeconds(kFlight);
            return true;
        }
    }
    return false;
}

bool Player::spell(const std::string& letters) {
    // Stops at the first letter not found, with the earlier ones already tapped; empty `letters`
    // succeeds at once.
    for (char letter : letters) {
        if (!tapTile(std::string(1, letter))) return false;
    }
    return true;
}

bool Player::tapPicture(int tag) {
    const SceneView view = host_.scene();
    const SceneNode* board = view.firstOfClass("QVImageLayer");
    const SceneNode* picture = board ? view.childByTag(*board, tag) : nullptr;
    if (!picture) return false;
    host_.tap(*picture);
    host_.runSeconds(kFlight);
    return true;
}

bool Player::finishLevel(std::vector<std::string>& gains) {
    if (!host_.runUntilShowing("WinLayer", kLevelComplete)) return false;
    host_.runSeconds(1); // the gains are written when the screen has come in
    const SceneView win = host_.scene();
    const SceneNode* screen = win.firstOfClass("WinLayer");
    if (!screen) return false;
    // Until here a failure leaves the caller's list as it was.
    gains.clear();
    for (const SceneNode* node : win.descendants(*screen)) {
        if (node->text.starts_with('+')) gains.push_back(node->text);
    }
    // The wait starts after WinLayer was seen, so the condition also asks for that screen to be
    // gone.
    if (!host_.runUntil(onSettledGameScreen, kLevelComplete)) return false;
    host_.runSeconds(kSettle);
    return true;
}

bool Player::openCoinStore() {
    const SceneView view = host_.scene();
    const SceneNode* bar = view.firstOfClass("TopBar");
    const std::vector<const SceneNode*> parts = bar ? view.childrenOf(*bar) : std::vector<const SceneNode*>{};
    if (parts.size() < 3) return false;
    const std::vector<const SceneNode*> buttons = view.childrenOf(*parts[kTopBarMenu]);
    if (buttons.size() <= kStoreButton) return false;
    host_.tap(*buttons[kStoreButton]);
    if (!host_.runUntilShowing("StoreDialogLayer")) return false;
    host_.runSeconds(kSettle);
    return true;
}

bool Player::tapBuy(int packIndex) {
    const SceneView view = host_.scene();
    const std::vector<const SceneNode*> panel = storePanel(view);
    const std::size_t position = kFirstPackPosition + static_cast<std::size_t>(packIndex);
    if (packIndex < 0 || position >= panel.size()) return false;
    const SceneNode* buy = view.descendantOfClass(*panel[position], "stage::ControlButton");
    if (!buy) return false;
    host_.tap(*buy);
    return true;
}

bool Player::closeCoinStore() {
    const SceneView view = host_.scene();
    const std::vector<const SceneNode*> panel = storePanel(view);
    if (panel.empty()) return false;
    const std::vector<const SceneNode*> closing = view.childrenOf(*panel.back());
    if (closing.empty()) return false;
    host_.tap(*closing.front());
    if (!host_.runUntil(
            [](const SceneView& now) { return onSettledGameScreen(now) && !now.has("StoreDialogLayer"); }))
        return false;
    host_.runSeconds(kSettle);
    return true;
}

std::vector<std::string> Player::slotTexts() const {
    const SceneView view = host_.scene();
    std::vector<std::string> texts;
    if (const SceneNode* slots = boardRow(view, 8)) {
        for (const SceneNode* slot : view.childrenOf(*slots)) {
            // A slot that shows but is unfilled adds an empty text: a three-letter word with C and
            // A placed gives "C", "A", "".
            if (slot->shown) texts.push_back(letterOf(view, *slot));
        }
    }
    return texts;
}

std::vector<std::string> Player::stickerPrices() const {
    const SceneView view = host_.scene();
    std::vector<std::string> prices;
    const SceneNode* board = view.firstOfClass("QVImageLayer");
    if (!board) return prices;
    for (const SceneNode* picture : view.childrenOf(*board)) {
        const SceneNode* sticker = view.childByTag(*picture, kStickerTag);
        // A picture whose sticker is gone or hidden adds nothing, so the list gets shorter as
        // pictures are opened.
        if (!sticker || !sticker->shown) continue;
        if (const SceneNode* price = view.descendantOfClass(*sticker, "stage::Label"))
            prices.push_back(price->text);
    }
    return prices;
}

std::vector<std::string> Player::topBar() const {
    const SceneView view = host_.scene();
    std::vector<std::string> texts;
    if (const SceneNode* bar = view.firstOfClass("TopBar")) {
        for (const SceneNode* node : view.descendants(*bar)) {
            if (node->className == "stage::Label") texts.push_back(node->text);
        }
    }
    return texts;
}

} // namespace e2e
