#include "LetterLayer.h"

#include "GameLayer.h"
#include "GameManager.h"
#include "Localisation.h"
#include "MemberTable.h"
#include "QVImageLayer.h"
#include "TopBar.h"
#include "WinLayer.h"

#include <stage/actions/CompositeActions.h>
#include <stage/actions/InstantActions.h>
#include <stage/actions/IntervalActions.h>
#include <stage/core/Log.h>
#include <stage/layout/LayoutReader.h>
#include <stage/nodes/Label.h>
#include <stage/scene/Director.h>
#include <stage/scene/Scene.h>
#include <stage/sound/SoundEngine.h>

#include <clocale>

namespace {

constexpr const char* kSource = "jni/../../Classes/LetterLayer";
constexpr int kMirrorRowTag = 7771;
constexpr int kPictureHolderTag = 1122;
constexpr int kPictureBoardTag = 1133;
constexpr std::size_t kMaxLetterBytes = 31;
constexpr float kWinScreenDelay = 2.0f;
constexpr float kRightFlash = 0.5f;
constexpr float kShakeStep = 0.25f;
constexpr float kWrongFlash = 0.375f;
const stage::Vec2 kParked(-1000, -1000);
constexpr float kOffBoard = 1000; // how far a landed tile is moved aside, and where unused slots wait

// Yields null for a null piece, a missing child or a child that is not a label, so the helpers
// built on it do nothing in those cases.
stage::Label* letterLabel(stage::Node* piece) {
    return piece ? dynamic_cast<stage::Label*>(piece->childByTag(LetterLayer::kLetterLabelTag)) : nullptr;
}

void setLetter(stage::Node* piece, const std::string& text) {
    if (stage::Label* label = letterLabel(piece)) label->setString(text);
}

void anchorLetter(stage::Node* piece, stage::Vec2 anchor) {
    if (stage::Label* label = letterLabel(piece)) label->setAnchorPoint(anchor);
}

void place(stage::Node* piece, stage::Vec2 position, bool visible) {
    if (!piece) return;
    piece->setPosition(position);
    piece->setVisible(visible);
}

/// A tile's flight: straight to `target`, turning once on the way.
stage::FiniteTimeAction* flight(float seconds, stage::Vec2 target) {
    // Both parts last equally long, so the full turn of 360 degrees leaves the tile upright as it
    // arrives.
    return stage::Parallel::create(
        {stage::MoveTo::create(seconds, target), stage::RotateBy::create(seconds, 360)});
}

/// The label's colour goes to `flash` and back to white, each half taking `half` seconds.
void flashLetter(stage::Node* piece, stage::Color3B flash, float half) {
    if (stage::Label* label = letterLabel(piece))
        label->runAction(stage::Sequence::create(
            {stage::TintTo::create(half, flash), stage::TintTo::create(half, stage::Color3B::White)}));
}

stage::Vec2 homeOf(int tile) {
    // The index is not checked here; callers must pass a valid pool index.
    const LetterPosition home = GameManager::sharedGameManager()->letterPositions[tile];
    return {home.x, home.y};
}

bool isTile(int tag) {
    // Also rejects -1, which the tap handlers use for a missing sender.
    return tag >= 0 && tag < static_cast<int>(kPoolSize);
}

bool isSlot(int tag) {
    return tag >= 0 && tag < static_cast<int>(kSlotCount);
}

/// The letter a tile shows, as the answer model takes it.
std::string tileText(stage::Node* tile) {
    const stage::Label* label = letterLabel(tile);
    return label ? label->string().substr(0, kMaxLetterBytes) : std::string();
}

} // namespace

// ---- layout binding -----------------------------------------------------------------------------

bool LetterLayer::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<LetterLayer> kMembers[] = {
        boundMember<&LetterLayer::m_wordContainer>("m_wordContainer", 23),
        boundMember<&LetterLayer::m_lettersContainer>("m_lettersContainer", 24),
    };
    return bindByTable<LetterLayer>(*this, kMembers, target, name, value, kSource);
}

stage::MenuHandler LetterLayer::resolveMenuSelector(stage::Ref* target, const std::string& name) {
    if (target != this || name != "onRemoveLetters:") return {};
    return [this](stage::Node* sender) { onRemoveLetters(sender); };
}

stage::ControlHandler LetterLayer::resolveControlSelector(stage::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onClickWord:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onClickWord(sender, event); };
    if (name == "onClickLetters:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onClickLetters(sender, event); };
    return {};
}

// ---- entering the stage -------------------------------------------------------------------------

void LetterLayer::onEnter() {
    std::setlocale(LC_ALL, "Russian");
    Layer::onEnter();
    GameManager& game = *GameManager::sharedGameManager();
    currentWord = game.getCurrentWord();
    if (game.levelOutsideWordTable()) {
        // A shorter word list arrived since the level was saved: start over from the menu.
        game.newGame();
        stage::Director::shared().popToRootScene();
    }
    countSnapshot = GameManager::guessLettersCount;
    levelCounter = 1;
    loadWords();
    loadNodes();
    prepareLevel();
}

void LetterLayer::loadWords() {
    // The mirror row and the picture board are looked up from the grandparent, so this works only
    // once the layer is attached to the screen; otherwise the pointers keep their values.
    stage::Node* screen = parent() ? parent()->parent() : nullptr;
    if (!screen) return;
    mirrorRow = screen->childByTag(kMirrorRowTag);
    if (auto* game = dynamic_cast<GameLayer*>(screen)) gameAnimationManager = game->getAnimationManager();
    stage::Node* holder = screen->childByTag(kPictureHolderTag);
    pictureBoard = holder ? holder->childByTag(kPictureBoardTag) : nullptr;
}

void LetterLayer::loadNodes() {
    for (std::size_t i = 0; i < kSlotCount; ++i)
        slotMirrors[i] = mirrorRow ? mirrorRow->childByTag(static_cast<int>(i)) : nullptr;
    GameManager& game = *GameManager::sharedGameManager();
    for (stage::Node* child : children()) {
        // Rows are recognised by their number of children, not by name or tag. Changing how many
        // pieces a row holds in the layout means it is no longer found.
        if (child->childCount() == kSlotCount) {
            slotRow = child;
            for (std::size_t i = 0; i < kSlotCount; ++i)
                slots[i] = child->childByTag(static_cast<int>(i));
        } else if (child->childCount() == kPoolSize) {
            for (std::size_t j = 0; j < kPoolSize; ++j) {
                tiles[j] = child->childByTag(static_cast<int>(j));
                LetterPosition& home = game.letterPositions[j];
                // A home is recorded only while its x is not positive. On a later entry a tile may
                // be parked at -1000 or moved aside, and recording that position would lose the
                // place it should fly back to.
                if (tiles[j] && home.x <= 0) home = {tiles[j]->position().x, tiles[j]->position().y};
                tileFlying[j] = false;
            }
        }
    }
}

// ---- showing the answer model -------------------------------------------------------------------

void LetterLayer::prepareLevel() {
    GameManager& game = *GameManager::sharedGameManager();
    // Lowers the lock as well as redrawing, which is what frees the board after a solved word.
    GameManager::checking = false;
    currentWord = game.getCurrentWord();
    // Done before the slots and tiles are drawn, so that the display follows the model as this
    // call leaves it.
    if (game.getGuessLettersCount() <= 1) game.reuseHints();
    GameManager::letterNodeShuffle[kPoolSize - 1] = GameManager::letterNodeFixed;
    countSnapshot = GameManager::guessLettersCount;
    tileFlying.fill(false);
    layOutSlots(currentWord.letterCount);
    showTiles();
}

LetterRow LetterLayer::slotRowGeometry() const {
    // Empty geometry stands for a row that was not found. The first slot's width is taken for all
    // slots, so they are expected to be equally wide.
    if (!slotRow || !slots[0]) return {};
    return {slotRow->contentSize().width, slots[0]->contentSize().width};
}

void LetterLayer::layOutSlots(unsigned letterCount) {
    if (!slotRow) return;
    GameManager& game = *GameManager::sharedGameManager();
    const LetterRow row = slotRowGeometry();
    const float y = slotRow->contentSize().height / 2;
    for (unsigned i = 0; i < kSlotCount; ++i) {
        // For a five-letter word slots 0 to 4 are centred in the row; the others are hidden at x
        // 1000. Position and visibility are set for both kinds, as the previous word may have had
        // another length or left the slots shifted.
        const bool used = i < letterCount;
        const stage::Vec2 position(used ? row.centreX(letterCount, i) : kOffBoard, y);
        place(slots[i], position, used);
        place(slotMirrors[i], position, used);
        if (used) {
            anchorLetter(slots[i], {0.5f, 0.52f});
            anchorLetter(slotMirrors[i], {0.5f, 0.52f});
        }
        // A negative slot tag leaves a used slot blank. Unused slots are blanked too, so no letter
        // of a longer word stays behind.
        setSlotText(static_cast<int>(i),
                    used && game.slotTags[i] >= 0 ? game.getWordLetter(static_cast<int>(i)) : "");
    }
}

void LetterLayer::showTiles() {
    GameManager& game = *GameManager::sharedGameManager();
    for (std::size_t j = 0; j < kPoolSize; ++j) {
        const int tile = static_cast<int>(j);
        // Tiles outside the pool are parked and hidden but still get their letter, which they need
        // when they are sent back from a slot.
        const bool inPool = game.checkLetter(tile) == 1;
        place(tiles[j], inPool ? homeOf(tile) : kParked, inPool);
        setLetter(tiles[j], game.getRandomLetter(tile));
        anchorLetter(tiles[j], {0.5f, 0.51f});
    }
}

void LetterLayer::setSlotText(int slot, const std::string& text) {
    // An out-of-range slot is ignored; a valid one updates the board and its mirror together, so
    // the two cannot drift apart.
    if (!isSlot(slot)) return;
    setLetter(slots[slot], text);
    setLetter(slotMirrors[slot], text);
}

TopBar* LetterLayer::topBar() const {
    // The cast yields null when no board was found or it is of another type, so callers must test
    // the result.
    auto* board = dynamic_cast<QVImageLayer*>(pictureBoard);
    return board ? board->getTopBar() : nullptr;
}

// ---- taps ---------------------------------------------------------------------------------------

void LetterLayer::onClickLetters(stage::Node* sender, stage::ControlEvent) {
    const int j = sender ? sender->tag() : -1;
    countSnapshot = GameManager::guessLettersCount;
    // Besides the lock, each tile has its own flying flag; either one stops a second flight from
    // being started.
    if (!isTile(j) || !tiles[j] || tileFlying[j] || GameManager::checking || GameManager::touchState > 0)
        return;
    GameManager& game = *GameManager::sharedGameManager();
    // Kept in a member because the landing callbacks need it. One value is enough, since the lock
    // allows a single flight at a time.
    targetSlot = game.getAddWordLetter();
    if (!isSlot(targetSlot) || !slots[targetSlot]) return;
    stage::SoundEngine::shared().playEffect("sounds/set.mp3");
    tileFlying[j] = true;

    stage::Node* tile = tiles[j];
    stage::Node* slot = slots[targetSlot];
    // Slot and tile have different parents, so the slot's position goes through world space to
    // become a target in the tile's own coordinates.
    const stage::Vec2 world = slot->parent()->convertToWorldSpace(slot->position());
    const stage::Vec2 target = tile->parent()->convertToNodeSpace(world);
    const float seconds = flightSeconds(tile->position(), target);
    GameManager::checking = true;
    // Counts the tile now taking off: with four of five letters placed, 4 + 1 reaches 5 and the
    // landing judges the word; with three placed it only adds a letter.
    const bool completesWord = static_cast<unsigned>(countSnapshot + 1) >= currentWord.letterCount;
    tile->runAction(stage::Sequence::create({
        flight(seconds, target),
        stage::Call::create([this, completesWord](stage::Node* landed) {
            if (completesWord)
                hideNodeAndCheckWord(landed);
            else
                hideNode(landed);
        }),
    }));
}

void LetterLayer::onClickWord(stage::Node* sender, stage::ControlEvent) {
    if (GameManager::touchState > 0 || GameManager::checking) return;
    countSnapshot = GameManager::guessLettersCount;
    if (countSnapshot <= 0) return;
    stage::SoundEngine::shared().playEffect("sounds/click.mp3");
    GameManager& game = *GameManager::sharedGameManager();
    const int i = sender ? sender->tag() : -1;
    if (!isSlot(i) || game.checkWordLetter(i) < 0) return; // a free slot, or the bought first letter

    // onEraseLetter() takes no argument, so the slot index is left in this static before the call.
    // The tile to send home is asked for afterwards.
    GameManager::removedLetter = i;
    game.onEraseLetter();
    setSlotText(i, "");
    const int j = game.getErasedLetterTag();
    if (!isTile(j) || !tiles[j]) return;
    stage::Node* tile = tiles[j];
    // Undoes the shift made in hideNode(): a tile that landed at x 300 waits at -700 and returns
    // to 300 before it is shown.
    tile->setPosition(tile->position() + stage::Vec2(kOffBoard, 0)); // back over the slot it sat in
    tile->setVisible(true);
    // The duration is measured from the slot row's position, not the tapped slot's, so it depends
    // only on the tile's home.
    const float seconds = flightSeconds(sender->parent()->position(), homeOf(j));
    GameManager::checking = true;
    tile->runAction(
        stage::Sequence::create({flight(seconds, homeOf(j)), stage::Call::create([this] { onCheckEnd(); })}));
}

void LetterLayer::onRemoveLetters(stage::Node*) {
    if (GameManager::touchState > 0 || GameManager::checking) return;
    stage::SoundEngine::shared().playEffect("sounds/click.mp3");
    GameManager& game = *GameManager::sharedGameManager();
    game.setGuessLettersCount(0);
    if (static_cast<unsigned>(countSnapshot) >= currentWord.letterCount) return;
    // The word is emptied first and the opened letters are checked after it, so the emptying
    // cannot undo that step; prepareLevel() then redraws the board from the result.
    game.setWordEmpty();
    game.checkOpenedLetters();
    prepareLevel();
    countSnapshot = GameManager::guessLettersCount;
}

// ---- landing and judging ------------------------------------------------------------------------

void LetterLayer::hideNode(stage::Node* tile) {
    const std::string text = tileText(tile);
    // The slot shows the letter before the tile vanishes, so the letter seems to stay where it
    // landed.
    setSlotText(targetSlot, text);
    tile->setPosition(tile->position() - stage::Vec2(kOffBoard, 0));
    tile->setVisible(false);
    // The model learns of the letter only now, on landing. The tile's tag is its pool index, which
    // lets a later tap on the slot find the tile again.
    GameManager::sharedGameManager()->addWordLetter(text.c_str(), tile->tag());
    tileFlying[tile->tag()] = false;
    GameManager::checking = false;
}

void LetterLayer::hideNodeAndCheckWord(stage::Node* tile) {
    countSnapshot = GameManager::guessLettersCount;
    const std::string text = tileText(tile);
    setSlotText(targetSlot, text);
    // The lock stays raised on both paths: a right answer holds it until the next prepareLevel(),
    // a wrong one until the shake ends. The tile is not hidden here, because each path moves it in
    // its own way.
    if (GameManager::sharedGameManager()->checkWordLetter(text.c_str(), tile->tag()))
        flashRightAnswer(tile);
    else
        shakeWrongAnswer(tile);
    tileFlying[tile->tag()] = false;
}

void LetterLayer::flashRightAnswer(stage::Node* tile) {
    GameManager& game = *GameManager::sharedGameManager();
    stage::SoundEngine::shared().playEffect("sounds/right.mp3");
    const LetterRow row = slotRowGeometry();
    // With a gap of 60 and a piece width of 50 the slots slide by 3 * 60 - 25 = 155. The next
    // layOutSlots() puts them back in place.
    const stage::Vec2 shift(3 * row.gap() - row.pieceWidth / 2, 0);
    for (stage::Node* slot : slots) {
        if (!slot) continue;
        slot->runAction(stage::MoveTo::create(kRightFlash, slot->position() + shift));
        // Half a second to green and half a second back make one second, which ends before the
        // two-second wait for the win screen does.
        flashLetter(slot, {0, 255, 0}, kRightFlash);
    }
    tile->setPosition(kParked);
    if (gameAnimationManager) gameAnimationManager->runTimeline("Win");
    if (TopBar* bar = topBar()) bar->updateLevelScoreMoney(game.getLevel(), game.getScore(), game.getMoney());
    // The board stays busy until the level-complete screen has come and gone.
    runAction(stage::Sequence::create(
        {stage::Delay::create(kWinScreenDelay), stage::Call::create([this] { nextLevel(); })}));
}

void LetterLayer::shakeWrongAnswer(stage::Node* tile) {
    stage::SoundEngine::shared().playEffect("sounds/wrong.mp3");
    const float width = slotRowGeometry().pieceWidth;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        stage::Node* slot = slots[i];
        if (!slot) continue;
        // All three targets derive from this one resting position: with rest at 300 and width 50
        // the slot goes to 350, 250 and back to exactly 300.
        const stage::Vec2 rest = slot->position();
        auto* shake = stage::Sequence::create({
            stage::MoveTo::create(kShakeStep, rest + stage::Vec2(width, 0)),
            stage::MoveTo::create(kShakeStep, rest - stage::Vec2(width, 0)),
            stage::MoveTo::create(kShakeStep, rest),
        });
        // Taps come back once the last slot has stopped shaking.
        if (i == kSlotCount - 1)
            shake = stage::Sequence::create({shake, stage::Call::create([this] { onCheckEnd(); })});
        slot->runAction(shake);
        // Twice 0.375 seconds matches the three shake steps of 0.25, so colour and movement end
        // together.
        flashLetter(slot, {255, 0, 0}, kWrongFlash);
    }
    // The letter was put in the slot for the judging; it is taken out at once while the tile flies
    // home.
    setSlotText(targetSlot, "");
    const stage::Vec2 home = homeOf(tile->tag());
    tile->runAction(flight(flightSeconds(tile->parent()->position(), home), home));
    GameManager::sharedGameManager()->onWrongLetter();
}

void LetterLayer::onCheckEnd() {
    // Shared end of a tile's return flight from a slot and of the wrong-answer shake.
    GameManager::checking = false;
}

// ---- the level-complete screen ------------------------------------------------------------------

void LetterLayer::nextLevel() {
    WinLayer* win = WinLayer::build();
    // Without a win screen the application ends here, before any scene is pushed.
    if (!win) {
        stage::Director::shared().end();
        return;
    }
    auto* scene = stage::Scene::create();
    win->localise(loadLocalTable());
    scene->addChild(win);
    stage::Director::shared().pushScene(scene);
    // Counts from the 1 set in onEnter(). With a single word loaded the counter becomes 2 and the
    // board is not prepared again; otherwise the next board is drawn beneath the win screen.
    ++levelCounter;
    if (static_cast<unsigned>(levelCounter) <= static_cast<unsigned>(GameManager::wordsLoaded))
        prepareLevel();
    if (gameAnimationManager) gameAnimationManager->runTimeline("Enter");
}
