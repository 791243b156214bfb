// Text pictures: glyphs inside the box, placed by the alignments, for Latin-1 and Cyrillic alike.

#include "render/TextRaster.h"

#include "TestFonts.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using stage::TextAlignment;
using stage::VerticalTextAlignment;
using stage::render::TextLayout;

// Starts inside out, with the low edges huge and the high ones at -1, so the first ink pixel sets
// all four. Without ink, right stays at -1, and empty() relies on that.
struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// The ink in the columns `fromColumn` to `toColumn`.
InkBox inkOf(SDL_Surface* picture, int fromColumn = 0, int toColumn = 1 << 30) {
    InkBox box;
    for (int y = 0; y < picture->h; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels
        // rather than by the width.
        const auto* row = static_cast<const Uint32*>(picture->pixels) + y * picture->pitch / 4;
        // The bound is exclusive while toColumn is inclusive, hence the + 1. The default 1 << 30
        // leaves room for it without overflow.
        for (int x = fromColumn; x < std::min(picture->w, toColumn + 1); ++x) {
            // The top byte is the alpha. Pixels less than half opaque, such as the soft edges of a
            // glyph, do not count as ink.
            if ((row[x] >> 24) < 128) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership of the surface, so it is freed when the Picture goes.
Picture rasterise(const std::string& text, const TextLayout& layout) {
    return Picture(stage::render::rasteriseText(text, layout), &SDL_FreeSurface);
}

// How far the tail of a 'g' reaches below the foot of the letter `first` in the line "first g".
int tailBelowFoot(const std::string& first, const TextLayout& layout) {
    // The letter drawn alone tells where it ends, and that column splits the longer line into the
    // letter and the 'g'. This needs the letter to start at the same column in both pictures.
    const int firstRight = inkOf(rasterise(first, layout).get()).right;
    const Picture line = rasterise(first + " g", layout);
    // Subtracting the two bottoms cancels any shift of the whole line, so results for different
    // first letters can be compared.
    return inkOf(line.get(), firstRight + 1).bottom - inkOf(line.get(), 0, firstRight).bottom;
}

TEST(TextRaster, LettersAboveTheAscentLeaveTheDescendersWhole) {
    for (int pixelSize : {13, 24}) {
        const TextLayout layout{testing_support::labelFontPath(), pixelSize};
        const int tail = tailBelowFoot("x", layout);
        // The integer division gives 2 at 13 px and 4 at 24 px, so the tail must be at least 3 and
        // 5 pixels long. A clipped tail would fail here before it became the yardstick below.
        EXPECT_GT(tail, pixelSize / 6);
        // The marks on these capitals rise above an 'x'. Making room for them must not cost the
        // 'g' any of its tail.
        for (const char* first : {"É", "Ё", "Й"}) {
            EXPECT_EQ(tailBelowFoot(first, layout), tail) << first << " at " << pixelSize << " px";
        }
    }
}

TEST(TextRaster, TheNextLineLeavesTheDescendersAboveItWhole) {
    const TextLayout layout{testing_support::labelFontPath(), 24};
    const Picture alone = rasterise("Échec du chargement.", layout);
    // A second line as wide as the first, its letters no taller than an 'u'.
    const Picture followed = rasterise("Échec du chargement.\n" + std::string(20, 'u'), layout);
    ASSERT_TRUE(alone && followed);
    // The loop reads the same rows from both pictures, so the second must be at least as tall.
    ASSERT_GE(followed->h, alone->h);
    for (int y = 0; y < alone->h; ++y) {
        const auto* want = static_cast<const Uint32*>(alone->pixels) + y * alone->pitch / 4;
        const auto* got = static_cast<const Uint32*>(followed->pixels) + y * followed->pitch / 4;
        // Only the alpha is compared, over the whole first picture, so both lost descenders and
        // extra ink from the second line show up.
        for (int x = 0; x < alone->w; ++x)
            ASSERT_EQ(got[x] >> 24, want[x] >> 24) << "at " << x << ", " << y;
    }
}

TEST(TextRaster, AlignmentPlacesTheInkInTheBox) {
    struct Row {
        TextAlignment horizontal;
        VerticalTextAlignment vertical;
        bool nearLeft, nearRight, nearTop, nearBottom;
    };
    const Row rows[] = {
        {TextAlignment::Left, VerticalTextAlignment::Top, true, false, true, false},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, false, true, false, true},
        {TextAlignment::Center, VerticalTextAlignment::Center, false, false, false, false},
    };
    for (const Row& row : rows) {
        // The box is 200 by 100 pixels with 20 px letters, which leaves enough free space to tell
        // the alignments apart.
        TextLayout layout{testing_support::labelFontPath(), 20, 200, 100, row.horizontal, row.vertical};
        SDL_Surface* picture = stage::render::rasteriseText("Été", layout);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->w, 200);
        EXPECT_EQ(picture->h, 100);
        const InkBox ink = inkOf(picture);
        ASSERT_FALSE(ink.empty());
        // Each flag is compared both ways: a false one demands that the ink stays away from that
        // edge, so centred text must keep clear of all four.
        EXPECT_EQ(ink.left < 10, row.nearLeft);
        EXPECT_EQ(ink.right > 190, row.nearRight);
        EXPECT_EQ(ink.top < 15, row.nearTop);
        EXPECT_EQ(ink.bottom > 85, row.nearBottom);
        // Centred ink has its middle within 94 to 106 across and 42 to 58 down. The leeway is
        // needed because the ink of a text does not fill its line evenly.
        if (!row.nearLeft && !row.nearRight) {
            EXPECT_NEAR((ink.left + ink.right) / 2, 100, 6);
        }
        if (!row.nearTop && !row.nearBottom) {
            EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 8);
        }
        SDL_FreeSurface(picture);
    }
}

TEST(TextRaster, LongCyrillicTextWrapsInsideTheBoxWidth) {
    // The box is 90 pixels wide and its height is 0, so the height comes from the wrapped text.
    TextLayout layout{testing_support::labelFontPath(), 16, 90, 0, TextAlignment::Left,
                      VerticalTextAlignment::Top};
    SDL_Surface* oneLine = stage::render::rasteriseText("ПРИВЕТ", layout);
    SDL_Surface* wrapped = stage::render::rasteriseText("ПРИВЕТ ПРИВЕТ ПРИВЕТ", layout);
    SDL_Surface* unbreakable = stage::render::rasteriseText("ПРИВЕТПРИВЕТПРИВЕТ", layout);
    ASSERT_TRUE(oneLine && wrapped && unbreakable);
    EXPECT_EQ(wrapped->w, 90);
    // Each word gets a line of its own, so the height is about three single lines. With a single
    // line of 20 pixels, at least 56 are required.
    EXPECT_GE(wrapped->h, 3 * oneLine->h - 4);
    // A word without spaces is broken too, over at least two lines, and its ink may reach column
    // 89, the last of the 90.
    EXPECT_GE(unbreakable->h, 2 * oneLine->h - 2);
    EXPECT_LE(inkOf(unbreakable).right, 89);
    for (SDL_Surface* picture : {oneLine, wrapped, unbreakable})
        SDL_FreeSurface(picture);
}

TEST(TextRaster, EmptyTextOrMissingFontGivesNoPicture) {
    TextLayout layout{testing_support::labelFontPath(), 16};
    EXPECT_EQ(stage::render::rasteriseText("", layout), nullptr);
    // Only the font changes, and the text is no longer empty, so this null result is due to the
    // missing file.
    layout.fontFile = "/nonexistent/font.ttf";
    EXPECT_EQ(stage::render::rasteriseText("text", layout), nullptr);
}

} // namespace

// A text is as wide at one density as at twice it, so a box breaks it into the same lines on every
// phone: a letter's advance is not rounded up to a whole pixel at the small size.
TEST(TextRaster, ALineIsAsWideAtOneDensityAsAtTwice) {
    for (const char* text : {"Takes the letters that are not in the word out of the pool.",
                             "Уберёт из набора буквы, которых нет в слове.",
                             "Entfernt die Buchstaben, die nicht im Wort vorkommen."}) {
        for (int pixelSize : {10, 13}) {
            const Picture single = rasterise(text, {testing_support::labelFontPath(), pixelSize});
            const Picture twice = rasterise(text, {testing_support::labelFontPath(), 2 * pixelSize});
            ASSERT_TRUE(single && twice);
            const InkBox small = inkOf(single.get()), large = inkOf(twice.get());
            const double ratio = double(large.right - large.left + 1) / (small.right - small.left + 1);
            EXPECT_NEAR(ratio, 2.0, 0.04) << text << " at " << pixelSize << " px";
        }
    }
}
