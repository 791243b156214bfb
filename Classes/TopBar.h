#pragma once
// The game screen's top bar: level, score and coins, and the buttons for the main menu, the
// leaderboard, the coin store and the sound effects (one button shown while they are on, the other
// while they are off). A node of the game screen's layout, class "TopBar".
//
// Threading: main thread.

#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/Label.h>
#include <stage/nodes/MenuItemImage.h>
#include <stage/scene/Layer.h>

#include <array>
#include <string>

class TopBar : public stage::Layer, public stage::MemberBinder, public stage::SelectorResolver {
  public:
    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// The one way to refresh the three numbers; each is shown as "%d", in a smaller font, then
    /// narrower, where the layout's is too wide for its pill.
    void updateLevelScoreMoney(int level, int score, int coins);
    /// The coin pack's store item for pack index 0..4; "ERROR" otherwise.
    static std::string itemIdFromTag(int index);

    // ---- layout binding -------------------------------------------------------------------------
    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    stage::MenuHandler resolveMenuSelector(stage::Ref* target, const std::string& name) override;

    // ---- buttons --------------------------------------------------------------------------------
    void onGoBack(stage::Node* sender);
    void onOpenBoard(stage::Node* sender);
    void onOpenStore(stage::Node* sender);
    /// Either sound button: switches the effects off or on.
    void onClick(stage::Node* sender);

    void onEnterTransitionFinished() override;

    stage::Label* levelLabel() const { return m_levelLabel.get(); }
    stage::Label* scoreLabel() const { return m_scoreLabel.get(); }
    stage::Label* moneyLabel() const { return m_moneyLabel.get(); }
    stage::MenuItemImage* soundOffButton() const { return m_soundOffButton.get(); }
    stage::MenuItemImage* soundOnButton() const { return m_soundOnButton.get(); }

  protected:
    TopBar();

  private:
    void showSoundOn();
    void showSoundOff();

    stage::RefPtr<stage::Label> m_levelLabel;
    stage::RefPtr<stage::Label> m_scoreLabel;
    stage::RefPtr<stage::Label> m_moneyLabel;
    stage::RefPtr<stage::MenuItemImage> m_soundOffButton; // shown while the effects are on
    stage::RefPtr<stage::MenuItemImage> m_soundOnButton;  // shown while the effects are off
    std::array<float, 3> m_fullFontSizes{}; // level, score, coins: the layout's sizes, taken at first use
};

class TopBarLoader : public stage::LayerLoader {
  public:
    static TopBarLoader* loader() { return stage::makeLoader<TopBarLoader>(); }
    stage::Node* createNode() override { return stage::create<TopBar>(); }
};
