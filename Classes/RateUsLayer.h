#pragma once
// The bonus and rate-us dialog, read from "AdsDialogLayer0.stgb" (node class "DialogLayer") and shown
// on the game screen at levels 20, 30, 40 and so on while the game is not rated. It first congratulates
// the player on the level and offers a bonus of 100 coins; whichever button is pressed first pays the
// bonus (once: `GameManager::rated` is saved as 1 with it) and turns the dialog into a request to rate
// the game, whose main button opens the game's page in the app market.
//
// Unlike the other dialogs it is a child of the game screen layer and pushes no scene; while it shows,
// `GameManager::touchState` is 1, which keeps the game screen's own buttons idle.
//
// Layout, by child position from 0: the root's child 1 holds at its own position 1 a group of the
// first label, the second label and the coin beside it; the root's child 2 is the main button.
//
// Threading: main thread.

#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/ControlButton.h>
#include <stage/nodes/Label.h>
#include <stage/scene/Layer.h>

#include <string>

class GameLayer;

class RateUsLayer : public stage::Layer, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "AdsDialogLayer0.stgb";

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// Builds the dialog in its bonus form for the current level and adds it to `gameLayer`
    /// (GameLayer::showRateLayer). Ends the application when the layout yields no dialog.
    static void showOn(GameLayer& gameLayer);

    /// 0 while the bonus form shows, at least 1 once the dialog asks for a rating.
    int pressCount() const { return pressCounter; }

    // ---- layout binding -------------------------------------------------------------------------
    stage::ControlHandler resolveControlSelector(stage::Ref* target, const std::string& name) override;

    // ---- buttons and the back key (not guarded) -------------------------------------------------
    void onClick(stage::Node* sender, stage::ControlEvent event);
    void onClose(stage::Node* sender, stage::ControlEvent event);
    /// As the close button, without the click.
    void onBackKey() override;

  protected:
    RateUsLayer();

  private:
    stage::Label* firstLabel();
    stage::Label* secondLabel();
    stage::Node* coinNode();
    stage::ControlButton* mainButton();

    void showBonusForm(int level);
    /// 100 coins, the top bar redrawn at once, `rated` set and saved; only while not rated.
    void payBonus();
    void showRateForm();
    void closeOrAskForRating();
    void close();

    int pressCounter = 0;
};

class RateUsLayerLoader : public stage::LayerLoader {
  public:
    static RateUsLayerLoader* loader() { return stage::makeLoader<RateUsLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<RateUsLayer>(); }
};
