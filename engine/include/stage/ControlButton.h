#pragma once
// A push button with a title and a background picture per state (normal, highlighted while pressed,
// disabled). It takes its own touches: a touch that lands on it is claimed and reported to the
// handlers as touch down, drag exit/enter as the finger leaves and comes back, and touch up inside
// or outside when it lifts.
//
// Size: the preferred size when one is set, else the background picture's, else the title's. The
// background is stretched over the button; the title label sits at the button's centre, placed by its
// own anchor point (which the game may set). Colour and opacity pass down to both. Anchor point
// (0.5, 0.5) by default.
//
// Ownership: the button's background sprites and title label are its own children.

#include "stage/Label.h"
#include "stage/Layer.h"
#include "stage/Sprite.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace stage {

enum class ControlState { Normal, Highlighted, Disabled };
enum class ControlEvent {
    TouchDown,
    TouchDragEnter,
    TouchDragExit,
    TouchUpInside,
    TouchUpOutside,
    TouchCancel
};

class ControlButton : public Layer {
  public:
    using Handler = std::function<void(Node* sender, ControlEvent event)>;
    static constexpr int kTouchPriority = 0;

    /// A button showing `title` in `titleStyle`, without backgrounds.
    static ControlButton* create(const std::string& title, const LabelStyle& titleStyle = {});

    // ---- look per state ---------------------------------------------------------------------------
    /// A state without a title of its own shows the normal title.
    void setTitleForState(const std::string& title, ControlState state);
    const std::string& titleForState(ControlState state) const;
    /// A state without a background of its own shows the normal one. Null removes the state's own.
    void setBackgroundForState(Sprite* background, ControlState state);
    Sprite* backgroundForState(ControlState state) const;
    Label* titleLabel() const { return title_.get(); }
    /// Replaces the title label (keeping the titles per state); null is ignored.
    void setTitleLabel(Label* label);

    /// Zero: no preferred size. Default zero.
    Size preferredSize() const { return preferredSize_; }
    void setPreferredSize(Size size);

    // ---- behaviour --------------------------------------------------------------------------------
    void addHandler(ControlEvent event, Handler handler);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isHighlighted() const { return highlighted_; }
    ControlState state() const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

  protected:
    ControlButton();

  private:
    static std::size_t slot(ControlState state) { return static_cast<std::size_t>(state); }
    bool containsWorldPoint(Vec2 worldPoint) const;
    bool shownOnScreen() const;
    void send(ControlEvent event);
    /// Shows the current state's title and background and sizes everything.
    void layOut();

    RefPtr<Label> title_;
    std::array<std::string, 3> titles_;
    std::array<bool, 3> hasTitle_{};
    std::array<RefPtr<Sprite>, 3> backgrounds_;
    std::vector<std::pair<ControlEvent, Handler>> handlers_;
    Size preferredSize_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool inside_ = false;
};

} // namespace stage
