#pragma once
// The picture board of the game screen: the current word's four pictures in a two-by-two grid, three of
// them covered by price stickers at the start of a level. A tap on a covered picture buys it (the
// sticker peels off); a tap on an open picture zooms it to twice its size over the middle of the board,
// and the next touch that reaches the board, wherever it lands, zooms it back.
//
// The board's children are the four picture containers, tagged 1000..1003, the third of them 1000 (the
// picture open from the start). Each holds a placeholder tagged 100 that fixes the picture's size,
// anchor and place, the picture itself (tagged as its container) and, except 1000, a `Sticker` tagged
// 200. The pictures are loaded again every time the board enters the stage.
//
// The zoom state lives in `GameManager` (`imageScaledTag`, `imageScaled`) so that the game screen's back
// key and the top bar's back button can wait for a zoom to finish.
//
// Threading: main thread.

#include <stage/core/Integer.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/scene/Layer.h>

#include <string>
#include <vector>

class TopBar;
struct WordData;

class QVImageLayer : public stage::Layer, public stage::MemberBinder {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/PictureBoard.stgb";
    static constexpr int kPlaceholderTag = 100;
    static constexpr int kStickerTag = 200;
    /// Touches go to the board before the layers behind it, after the menus (-128).
    static constexpr int kTouchPriority = -127;
    /// Seconds a zoom in or out takes; touches are refused meanwhile.
    static constexpr float kZoomSeconds = 0.25f;

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    /// Not owned: the top bar is a sibling in the game screen's tree, handed over at every pass.
    void setTopBar(TopBar* topBar) { topBar_ = topBar; }
    TopBar* getTopBar() const { return topBar_; }

    /// Takes the board's children again and shows the price on every sticker.
    void updateStickerPrice();
    /// Plays the hint sound (no dialog open) and makes the first covered sticker wobble after 8 s.
    void rotateStickers();
    /// The end of a zoom animation: the zoom no longer holds touches, the container stays on top.
    void endScale(stage::Node* container);

    /// Tag of the container whose sticker is tilted under the finger; 0 when none.
    int getSelectedTag() const { return selectedTag_; }
    /// Tag of the container the current touch began on or last entered; -1 after entering the stage.
    int getTouchedTag() const { return touchedTag_; }

    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    /// Loads the current word's pictures and sets every sticker to match the open pictures.
    void onEnter() override;
    bool onTouchBegan(const stage::Touch& touch) override;
    void onTouchMoved(const stage::Touch& touch) override;
    void onTouchEnded(const stage::Touch& touch) override;

  protected:
    QVImageLayer();

  private:
    /// While a dialog is open, an answer is judged or a zoom runs, the board takes no touch.
    static bool inputHeld();
    /// The picture file of `pictureName` for the current level and language.
    static std::string picturePath(std::string_view pictureName);

    void takeContainers();
    void loadPicture(stage::Node& container, const WordData& word);
    /// The first container whose box holds `point` strictly inside.
    stage::Node* containerAt(stage::Vec2 point) const;
    stage::Node* containerWithTag(int tag) const;
    /// Buys the covered picture of `container` (already paid for): peels its sticker.
    void revealPicture(stage::Node& container);
    void zoomIn(stage::Node& container);
    void zoomBack(int tag);
    /// Moves `container` by `offset` while scaling it to `scale`, then ends the zoom.
    void runZoom(stage::Node& container, stage::Vec2 offset, float scale);

    TopBar* topBar_ = nullptr;
    stage::RefPtr<stage::Integer> m_imageNodesTag;      // bound from the layout; nothing reads it
    stage::RefPtr<stage::Integer> m_imageContainersTag; // bound from the layout; nothing reads it
    std::vector<stage::RefPtr<stage::Node>> containers_;
    int selectedTag_ = 0;
    int touchedTag_ = -1;
};

class QVImageLayerLoader : public stage::LayerLoader {
  public:
    static QVImageLayerLoader* loader() { return stage::makeLoader<QVImageLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<QVImageLayer>(); }
};
