#pragma once
// The letter board of the game screen: the row of answer slots and the pool of fourteen letter tiles,
// read from "stageboard/Lexiview/LetterBoard.stgb" (root class "LetterLayer").
//
// A tap on a tile flies it into the first free slot; a tap on a filled slot flies its tile home; the
// clear button empties the answer. When the last free slot is filled the answer is judged: a right
// answer flashes the row green, runs the game screen's "Win" timeline and, two seconds later, pushes
// the level-complete screen; a wrong one shakes the row red and sends the last tile home.
//
// The board keeps no game state of its own: it works on the answer model in `GameManager` and shows it
// again every time the game screen enters the stage. `GameManager::checking` is its busy flag.
//
// The game screen is the board's parent's parent. Slot, slot-mirror and tile nodes are found in the
// layout tree when the board enters and are not owned here (the tree holds them).
// Threading: main thread.

#include "BoardGeometry.h"
#include "CharactersContainer.h"
#include "WordData.h"

#include <stage/layout/AnimationManager.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/scene/Layer.h>

#include <array>
#include <string>

class TopBar;

class LetterLayer : public stage::Layer, public stage::MemberBinder, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/LetterBoard.stgb";
    static constexpr const char* kWinLayoutFile = "stageboard/Lexiview/WinLayer01.stgb";
    /// Every slot, slot mirror and tile shows its letter in its child with this tag.
    static constexpr int kLetterLabelTag = 2020202;

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    // ---- layout binding -------------------------------------------------------------------------
    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    stage::MenuHandler resolveMenuSelector(stage::Ref* target, const std::string& name) override;
    stage::ControlHandler resolveControlSelector(stage::Ref* target, const std::string& name) override;

    // ---- taps -----------------------------------------------------------------------------------
    /// A tile (the sender's tag, 0..13) flies into the first free slot.
    void onClickLetters(stage::Node* sender, stage::ControlEvent event);
    /// A filled slot (the sender's tag, 0..7) sends its tile home.
    void onClickWord(stage::Node* sender, stage::ControlEvent event);
    /// The clear button: every placed tile goes home, a bought first letter stays.
    void onRemoveLetters(stage::Node* sender);

    // ---- ends of flights and animations ---------------------------------------------------------
    /// A tile that does not complete the word has landed.
    void hideNode(stage::Node* tile);
    /// The tile that completes the word has landed: judge the answer.
    void hideNodeAndCheckWord(stage::Node* tile);
    void onCheckEnd();
    /// Two seconds after a right answer: the level-complete screen.
    void nextLevel();

    void onEnter() override;

  protected:
    LetterLayer() = default;

  private:
    /// Finds the game screen's nodes: the mirror row, its animation manager and the picture board.
    void loadWords();
    /// Finds the slots, their mirrors and the tiles, and records the tiles' home positions once.
    void loadNodes();
    /// Shows the answer model as it stands.
    void prepareLevel();
    void layOutSlots(unsigned letterCount);
    void showTiles();
    void flashRightAnswer(stage::Node* tile);
    void shakeWrongAnswer(stage::Node* tile);
    /// The slot's and its mirror's letter.
    void setSlotText(int slot, const std::string& text);
    /// The slot row's width and the slots' width (zero when the layout lacks them).
    LetterRow slotRowGeometry() const;
    /// The top bar of the game screen, which the picture board refreshes too.
    TopBar* topBar() const;

    stage::Node* pictureBoard = nullptr; // its top-bar reference refreshes the top bar
    stage::RefPtr<CharactersContainer> m_wordContainer;
    stage::RefPtr<CharactersContainer> m_lettersContainer;
    stage::Node* mirrorRow = nullptr;
    std::array<stage::Node*, kSlotCount> slots{};
    std::array<stage::Node*, kSlotCount> slotMirrors{};
    std::array<stage::Node*, kPoolSize> tiles{};
    stage::Node* slotRow = nullptr;
    std::array<bool, kPoolSize> tileFlying{};
    int countSnapshot = 0; ///< `GameManager::guessLettersCount` as of the last tap, arrival or preparation
    int levelCounter = 0;  ///< 1 when the board enters, raised by each `nextLevel`
    WordData currentWord;
    stage::AnimationManager* gameAnimationManager = nullptr; // held by the game screen's root
    int targetSlot = 0;                                      ///< the slot the last tapped tile flies to
};

class LetterLayerLoader : public stage::LayerLoader {
  public:
    static LetterLayerLoader* loader() { return stage::makeLoader<LetterLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<LetterLayer>(); }
};
