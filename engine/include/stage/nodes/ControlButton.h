#pragma once
// A push button with a title, a title colour and a background picture per state (normal, highlighted
// while pressed, disabled, selected). It takes its own touches: a touch that lands on it is claimed
// and reported to the handlers as touch down; drag inside/outside as the finger moves, drag exit/enter
// as it leaves and comes back; touch up inside or outside when it lifts.
//
// Size: the preferred size when one is set, else the background picture's, else the title's. The
// background is stretched over the button; the title label sits at the button's centre, placed by its
// own anchor point (which the game may set). Colour and opacity pass down to both. Anchor point
// (0.5, 0.5) by default.
//
// Ownership: the button's background sprites and title label are its own children.

#include "stage/nodes/Label.h"
#include "stage/nodes/Sprite.h"
#include "stage/scene/Layer.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stage {

/// Disabled shows over highlighted (pressed), which shows over selected (switched on by the game).
enum class ControlState { Normal, Highlighted, Disabled, Selected };
enum class ControlEvent {
    TouchDown,
    TouchDragInside,
    TouchDragOutside,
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
    /// A state without a title colour of its own uses the normal one (white unless set).
    void setTitleColorForState(Color3B color, ControlState state);
    Color3B titleColorForState(ControlState state) const;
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
    /// The game's on/off mark for a button (a chosen option). Default off.
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    ControlState state() const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

  protected:
    ControlButton();

  private:
    /// What one state shows; an unset part falls back to the normal state's.
    struct StateLook {
        std::optional<std::string> title;
        std::optional<Color3B> titleColor;
        RefPtr<Sprite> background;
    };
    static constexpr std::size_t kStates = 4;

    StateLook& look(ControlState state) { return looks_[static_cast<std::size_t>(state)]; }
    const StateLook& look(ControlState state) const { return looks_[static_cast<std::size_t>(state)]; }
    void send(ControlEvent event);
    /// Shows the current state's title and background and sizes everything.
    void layOut();

    RefPtr<Label> title_;
    std::array<StateLook, kStates> looks_;
    std::vector<std::pair<ControlEvent, Handler>> handlers_;
    Size preferredSize_;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    bool inside_ = false;
};

} // namespace stage
