#pragma once
// The hint dialog, read from "stageboard/Lexiview/HintDialogLayer01.stgb" and opened over the game
// screen by its hint button: two paid hints (button tag 0 takes the wrong letters out of the pool, tag 1
// reveals the word's first letter), a button to the coin store, one to the offer wall and a close
// button. A hint the player cannot pay for opens the coin store on top of the dialog.
//
// `GameManager::touchState` is 1 while the dialog is open alone and 2 with the coin store over it;
// above 1 every button of this dialog does nothing.
//
// The dialog lives as a child of the running scene from its opening until it removes itself.
// Threading: main thread.

#include <stage/io/Dictionary.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/ControlButton.h>
#include <stage/scene/Layer.h>

#include <string>

class HintDialogLayer : public stage::Layer, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/HintDialogLayer01.stgb";

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// Opens the dialog over the game screen, after the hint button's own guard: counts it in
    /// `GameManager::touchState`, shows it and pushes the running scene again. Ends the application
    /// when the layout yields no dialog.
    static void open();

    /// The coin store's pack table, used when the store opens from here.
    static std::string itemIdFromTag(int index);

    // ---- layout binding -------------------------------------------------------------------------
    stage::MenuHandler resolveMenuSelector(stage::Ref* target, const std::string& name) override;
    stage::ControlHandler resolveControlSelector(stage::Ref* target, const std::string& name) override;

    // ---- buttons and the back key ---------------------------------------------------------------
    void onHintClick(stage::Node* sender, stage::ControlEvent event);
    void onOpenStore(stage::Node* sender, stage::ControlEvent event);
    void onOpenTapjoy(stage::Node* sender, stage::ControlEvent event);
    void onClose(stage::Node* sender);
    /// Closes the dialog whatever is open over it.
    void onBackKey() override;

  protected:
    HintDialogLayer();

  private:
    /// Centres and localises the panels' pieces by their positions in the layout.
    void preparePanels(const stage::Dictionary& table);
    void close();
};

class HintDialogLayerLoader : public stage::LayerLoader {
  public:
    static HintDialogLayerLoader* loader() { return stage::makeLoader<HintDialogLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<HintDialogLayer>(); }
};
