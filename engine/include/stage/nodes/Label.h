#pragma once
// A line or a block of text (UTF-8: Latin-1 letters, Cyrillic, anything the font has) in one font and
// size, drawn white and tinted by the node's colour and opacity.
//
// Without a box the content size is the text's own size; with a box (`dimensions`) it is the box,
// the text wraps at its width, sits in it by the two alignments, and what does not fit its height is
// cut off. The text's picture is made when the text, font, size or box changes, never per frame.
//
// Font files are resource-relative or absolute paths; an empty font file means the game's label font.

#include "stage/render/TextAlignment.h"
#include "stage/render/Texture.h"
#include "stage/scene/Node.h"

#include <string>

namespace stage {

/// How a label looks. Defaults: the game's label font at 12 points, no box, top left.
struct LabelStyle {
    std::string fontFile;                                        // "" = `Label::kDefaultFontFile`
    float fontSize = 12;                                         // points
    Size dimensions;                                             // zero = no box
    TextAlignment horizontal = TextAlignment::Left;              // within the box
    VerticalTextAlignment vertical = VerticalTextAlignment::Top; // within the box
};

class Label : public Node {
  public:
    static constexpr const char* kDefaultFontFile = "fonts/Nunito-ExtraBold.ttf";

    static Label* create(const std::string& text, const LabelStyle& style = {});

    const std::string& string() const { return text_; }
    void setString(const std::string& text);
    const LabelStyle& style() const { return style_; }
    void setStyle(const LabelStyle& style);
    void setFontFile(const std::string& fontFile);
    void setFontSize(float points);
    void setDimensions(Size box);
    void setHorizontalAlignment(TextAlignment alignment);
    void setVerticalAlignment(VerticalTextAlignment alignment);

    /// The text's current picture; null for an empty text. The same object until the text, font,
    /// size or box changes.
    Texture* texture() const { return texture_.get(); }

    void draw(DrawContext& context) override;

  protected:
    Label() = default;

  private:
    /// Makes the text's picture again and resizes the node to it.
    void refresh();

    std::string text_;
    LabelStyle style_;
    RefPtr<Texture> texture_;
};

} // namespace stage
