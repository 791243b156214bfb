#pragma once
// The dialogs over the real game screen: the screen fixture, plus the game's receiver of store events
// and a word table of forty levels whose downloaded pictures are in the data folder, and the game
// screen put on stage directly at a given level.

#include "ScreenFixture.h"

#include "EventHandler.h"

#include <stage/nodes/ControlButton.h>

#include <initializer_list>

class RateUsLayer;

namespace testing_support {

class DialogTest : public ScreenTest {
  public:
    static constexpr int kLevels = 40;

  protected:
    void SetUp() override;
    void TearDown() override;

    /// The game screen at `level` as the running scene, its first pass done. Called again, it starts
    /// over with a fresh engine and game screen.
    GameLayer* showGameScreen(int level);
    /// Plays in `language`, with the same forty levels.
    void useLanguage(const char* language);
    /// Lets the opening or closing of a dialog run: the scene change, the pass and the dialog's timeline.
    void settle();
    /// A press of `button` straight at the button, for one covered by another dialog.
    void pressButton(stage::ControlButton& button);

    /// The running scene's first child that is a `T`, or null.
    template <class T> T* dialogOnStage() const {
        stage::Scene* scene = stage::Director::shared().runningScene();
        if (!scene) return nullptr;
        for (stage::Node* child : scene->children())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    /// The rate-us dialog on `screen` (a child of the game screen, not of the scene), or null.
    static RateUsLayer* rateUsOn(GameLayer& screen);
    /// The node at child positions `path` under `from`, which the test needs to be there.
    static stage::Node& part(stage::Node* from, std::initializer_list<std::size_t> path);
    int clicks() const;

    EventHandler storeEvents;

  private:
    void letGoOfGameScreen();
};

} // namespace testing_support
