#pragma once
// The coin store dialog, read from "stageboard/Lexiview/StoreDialogLayer01.stgb": five coin packs with
// the names, descriptions and prices the in-app store holds for them, a buy button per pack, a button
// to the offer wall and a close button. It opens over the game screen from the top bar and from the
// hint dialog; bought coins arrive later, through the store's currency event (`setCurrencyMoney`).
//
// In the layout the panel is the root's second child; its children 3 to 7 are the pack nodes, tagged
// 1000 + pack index, each with its buy button as a direct child.
//
// The dialog lives as a child of the running scene from its opening until it removes itself.
// Threading: main thread.

#include <stage/io/Dictionary.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/ControlButton.h>
#include <stage/scene/Layer.h>

#include <string>

/// The market product id of pack index `index`; "ERROR" (with one log line) when the store lacks it.
std::string productIdFromTag(int index);

class StoreDialogLayer : public stage::Layer, public stage::SelectorResolver {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/StoreDialogLayer01.stgb";
    /// Pack index to store item id: `TopBar::itemIdFromTag` or `HintDialogLayer::itemIdFromTag`.
    using PackTable = std::string (*)(int index);

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// The open procedure, after the caller's own guard: reads the dialog, fills its packs from the
    /// store through `packTable`, shows it over the running scene and counts it in
    /// `GameManager::touchState`. Ends the application when the layout yields no dialog.
    static void open(PackTable packTable);

    /// Reads the store's balance of "currency_money" and makes it the bought coins
    /// (GameManager::setMoney, through takeStoreCoins). Neither saves nor redraws. Main thread.
    static void setCurrencyMoney();

    // ---- layout binding -------------------------------------------------------------------------
    stage::MenuHandler resolveMenuSelector(stage::Ref* target, const std::string& name) override;
    stage::ControlHandler resolveControlSelector(stage::Ref* target, const std::string& name) override;

    // ---- buttons and the back key (none of them guarded: the store answers at any count) ---------
    /// A pack's buy button: starts the market purchase of the pack its parent node is tagged with.
    void onClick(stage::Node* sender, stage::ControlEvent event);
    void onOpenTapjoy(stage::Node* sender, stage::ControlEvent event);
    void onClose(stage::Node* sender);
    void onBackKey() override;

  protected:
    StoreDialogLayer();

  private:
    void fillPanel(PackTable packTable, const stage::Dictionary& table);
};

class StoreDialogLayerLoader : public stage::LayerLoader {
  public:
    static StoreDialogLayerLoader* loader() { return stage::makeLoader<StoreDialogLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<StoreDialogLayer>(); }
};
