// Every screen and dialog in every language, on a wide, a tall and a small frame, as the player sees it:
// - every text is whole: it fits its label's box and its ink lies inside the visible rectangle;
// - no text runs into another text, into a button that is not its own, or over the edge of a picture
//   it partly covers (a text lies either wholly on a picture, a card or a tile, or clear of it);
// - no picture drawn later covers part of a button;
// - every button is on screen and its touch area at least 40 x 40 layout points, the size of a letter
//   tile; the answer slots, eight of which share one row, are the one exception.
//
// With LEXIVIEW_GALLERY naming a folder, each screen is checked at the gallery's five frame sizes
// instead, and its frames are written there as <screen>/<language>-<width>x<height>.png
// (scripts/gallery.sh makes contact sheets of them).

#include "DialogFixture.h"

#include "CharactersContainer.h"
#include "ClosedPort.h"
#include "FriendsDialogLayer.h"
#include "GameApplication.h"
#include "GameLayer.h"
#include "HintDialogLayer.h"
#include "LetterLayer.h"
#include "LoadLayer.h"
#include "MainMenuLayer.h"
#include "MainThreadPump.h"
#include "PictureLocation.h"
#include "RateUsLayer.h"
#include "SplashLayer.h"
#include "StoreDialogLayer.h"
#include "TestPaths.h"
#include "WinLayer.h"

#include <stage/nodes/ControlButton.h>
#include <stage/nodes/Label.h>
#include <stage/nodes/MenuItemImage.h>
#include <stage/nodes/Sprite.h>
#include <stage/testing/RecordingSoundBackend.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace {

using stage::Node;
using stage::Rect;

constexpr float kSmallestTouch = 40; // layout points: a letter tile
constexpr float kClearance = 1;      // layout points between a text and what it must not touch
constexpr float kTolerance = 0.05f;  // points of rounding in transforms

struct Shape {
    int width, height;
};

struct Case {
    const char* language;
    Shape shape;
};

void PrintTo(const Case& row, std::ostream* out) {
    *out << row.language << "-" << row.shape.width << "x" << row.shape.height;
}

const char* galleryFolder() {
    const char* folder = std::getenv("LEXIVIEW_GALLERY");
    return folder && *folder ? folder : nullptr;
}

std::vector<Case> cases() {
    // The widest and a tall phone, and the smallest, whose 1x letters are drawn at half the pixels.
    const std::vector<Shape> checked = {{1536, 2048}, {1080, 2160}, {320, 480}};
    const std::vector<Shape> gallery = {{320, 480}, {480, 800}, {720, 1280}, {1080, 2160}, {1536, 2048}};
    std::vector<Case> all;
    for (const char* language : {"ru", "us", "en", "au", "fr", "it", "de"})
        for (const Shape& shape : galleryFolder() ? gallery : checked)
            all.push_back({language, shape});
    return all;
}

Rect worldBox(const Node& node) {
    return node.nodeToWorldTransform().apply(Rect(stage::Vec2(), node.contentSize()));
}

Rect visibleRect() {
    return {stage::Director::shared().visibleOrigin(), stage::Director::shared().visibleSize()};
}

Rect grown(const Rect& box, float by) {
    return {box.minX() - by, box.minY() - by, box.size.width + 2 * by, box.size.height + 2 * by};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() - kTolerance && inner.minY() >= outer.minY() - kTolerance &&
           inner.maxX() <= outer.maxX() + kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

/// Overlapping by more than rounding.
bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()) > kTolerance &&
           std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()) > kTolerance;
}

std::string describe(const Rect& box) {
    std::ostringstream text;
    text << "(" << box.minX() << ", " << box.minY() << ") to (" << box.maxX() << ", " << box.maxY() << ")";
    return text.str();
}

/// The bounds of the label's drawn letters, in world points; nothing when no pixel has ink.
std::optional<Rect> inkBox(const stage::Label& label) {
    stage::Texture* texture = label.texture();
    if (!texture) return std::nullopt;
    SDL_Surface* pixels = texture->surface();
    int left = pixels->w, right = -1, top = pixels->h, bottom = -1;
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
        for (int x = 0; x < pixels->w; ++x) {
            Uint32 value = 0;
            std::memcpy(&value, row + x * pixels->format->BytesPerPixel, pixels->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, pixels->format, &r, &g, &b, &a);
            if (a < 32) continue; // the faint edge of anti-aliasing is not ink
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(pixels);
    if (right < 0) return std::nullopt;
    // Texture rows run down from the label's top edge; node coordinates run up from its bottom.
    const float factor = static_cast<float>(pixels->h) / label.contentSize().height;
    const float height = label.contentSize().height;
    const Rect local(left / factor, height - (bottom + 1) / factor, (right + 1 - left) / factor,
                     (bottom + 1 - top) / factor);
    return label.nodeToWorldTransform().apply(local);
}

/// The scale the screen fit gave the node's screen: world points per layout point.
float fitScale(const Node& node) {
    float scale = 1;
    for (const Node* at = &node; at; at = at->parent())
        if (at->screenFit() == stage::ScreenFit::Contain) scale *= at->scaleX();
    return scale;
}

/// Why the label's text does not fit its box, or "" when it does: a box cuts off lines below its
/// height, and breaks a word wider than itself between letters.
std::string whyTextOverflows(const stage::Label& label) {
    const stage::LabelStyle& style = label.style();
    if (style.dimensions.height > 0) {
        stage::LabelStyle uncut = style;
        uncut.dimensions.height = 0;
        const float needed = stage::Label::create(label.string(), uncut)->contentSize().height;
        if (needed > style.dimensions.height + kTolerance)
            return "needs " + std::to_string(needed) + " points of height, its box has " +
                   std::to_string(style.dimensions.height);
    }
    if (style.dimensions.width > 0) {
        stage::LabelStyle loose = style;
        loose.dimensions = {};
        std::istringstream words(label.string());
        for (std::string word; words >> word;)
            if (stage::Label::create(word, loose)->contentSize().width > style.dimensions.width + kTolerance)
                return "\"" + word + "\" is wider than its box";
    }
    return "";
}

bool isButton(const Node& node) {
    return dynamic_cast<const stage::ControlButton*>(&node) ||
           dynamic_cast<const stage::MenuItemImage*>(&node);
}

bool isAnswerSlot(const Node& node) {
    const auto* row = dynamic_cast<const CharactersContainer*>(node.parent());
    return row && row->childCount() == kSlotCount;
}

bool isAncestor(const Node& ancestor, const Node& node) {
    for (const Node* at = node.parent(); at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

bool insideAButton(const Node& node) {
    for (const Node* at = node.parent(); at; at = at->parent())
        if (isButton(*at)) return true;
    return false;
}

struct Seen {
    const Node* node;
    std::string path;
    Rect box;          // ink for a text, the art for a button or a picture
    std::size_t order; // in drawing order among everything seen
};

/// Put a whole screen's breadth away from the visible rectangle, as the letter board parks the tiles
/// that have landed in a slot: not on screen by design, where a misplaced piece would be near it.
bool parkedAway(const Node& node) {
    const Rect visible = visibleRect();
    const Rect box = worldBox(node);
    return box.maxX() < visible.minX() - visible.size.width ||
           box.minX() > visible.maxX() + visible.size.width ||
           box.maxY() < visible.minY() - visible.size.height ||
           box.minY() > visible.maxY() + visible.size.height;
}

/// What a screen shows, gathered from the shown part of its tree.
struct ShownParts {
    std::vector<Seen> texts, buttons, pictures;
    std::size_t seen = 0;

    void gather(const Node& node, const std::string& path) {
        if (!node.isVisible() || node.displayedOpacity() == 0 || parkedAway(node)) return;
        if (const auto* label = dynamic_cast<const stage::Label*>(&node); label && !label->string().empty()) {
            if (std::optional<Rect> ink = inkBox(*label)) texts.push_back({&node, path, *ink, seen++});
        } else if (isButton(node)) {
            buttons.push_back({&node, path, worldBox(node), seen++});
        } else if (dynamic_cast<const stage::Sprite*>(&node) && !insideAButton(node) &&
                   node.screenFit() != stage::ScreenFit::Cover) {
            pictures.push_back({&node, path, worldBox(node), seen++});
        }
        for (std::size_t i = 0; i < node.childCount(); ++i)
            gather(*node.children()[i], path + "." + std::to_string(i));
    }
};

std::string textOf(const Seen& seen) {
    return "\"" + dynamic_cast<const stage::Label&>(*seen.node).string() + "\" at " + seen.path;
}

/// Whether `ink` lies wholly on picture `under` or on a picture drawn above it (a title on the ribbon
/// that crosses a panel's edge).
bool liesOnPicture(const std::vector<Seen>& pictures, std::size_t under, const Rect& ink) {
    for (std::size_t p = under; p < pictures.size(); ++p)
        if (inside(ink, pictures[p].box)) return true;
    return false;
}

/// The picture's colour at world point `at`; texture rows run down from the picture's top edge.
SDL_Color colourAt(const stage::Sprite& picture, stage::Vec2 at) {
    SDL_Surface* pixels = picture.texture()->surface();
    const stage::Vec2 local = picture.worldToNodeTransform().apply(at);
    const stage::Size size = picture.contentSize();
    const int x = std::clamp(static_cast<int>(local.x / size.width * pixels->w), 0, pixels->w - 1);
    const int y =
        std::clamp(static_cast<int>((size.height - local.y) / size.height * pixels->h), 0, pixels->h - 1);
    Uint32 value = 0;
    SDL_LockSurface(pixels);
    const auto* row = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch;
    std::memcpy(&value, row + x * pixels->format->BytesPerPixel, pixels->format->BytesPerPixel);
    SDL_UnlockSurface(pixels);
    SDL_Color colour{};
    SDL_GetRGBA(value, pixels->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

/// Close enough to be one face: a soft shading, not a rim, a border line or the picture's edge.
bool sameFace(SDL_Color a, SDL_Color b) {
    constexpr int kShade = 48;
    return std::abs(a.r - b.r) <= kShade && std::abs(a.g - b.g) <= kShade && std::abs(a.b - b.b) <= kShade &&
           std::abs(a.a - b.a) <= kShade;
}

/// A point of the outline of `ring` where picture `under` differs from the face at the ring's middle,
/// or nothing when the whole outline lies on that face.
std::optional<stage::Vec2> edgeOnOutline(const stage::Sprite& under, const Rect& ring, float step) {
    const SDL_Color face = colourAt(under, {ring.midX(), ring.midY()});
    std::vector<stage::Vec2> points;
    for (float x = ring.minX(); x <= ring.maxX(); x += step)
        points.insert(points.end(), {{x, ring.minY()}, {x, ring.maxY()}});
    for (float y = ring.minY(); y <= ring.maxY(); y += step)
        points.insert(points.end(), {{ring.minX(), y}, {ring.maxX(), y}});
    for (const stage::Vec2& point : points)
        if (!sameFace(colourAt(under, point), face)) return point;
    return std::nullopt;
}

/// The topmost picture drawn before `text` that holds all of `ring`, or null.
const Seen* pictureUnder(const ShownParts& parts, const Seen& text, const Rect& ring) {
    const Seen* found = nullptr;
    for (const Seen& picture : parts.pictures)
        if (picture.order < text.order && inside(ring, picture.box)) found = &picture;
    return found;
}

/// A text in a box takes as many lines as its language needs; on a card they must stay on the card's
/// face, clear of its rim and border lines (a single-line title may cross a ribbon's drawn shine).
void expectBoxedTextOnTheFace(const ShownParts& parts, const Seen& text, float clearance) {
    if (dynamic_cast<const stage::Label&>(*text.node).style().dimensions.width <= 0) return;
    const Rect ring = grown(text.box, clearance);
    const Seen* under = pictureUnder(parts, text, ring);
    if (!under) return;
    const auto edge = edgeOnOutline(dynamic_cast<const stage::Sprite&>(*under->node), ring, clearance / 2);
    EXPECT_FALSE(edge) << textOf(text) << " touches a rim or line drawn in the picture at " << under->path
                       << " near (" << (edge ? edge->x : 0) << ", " << (edge ? edge->y : 0) << ")";
}

void expectTextsWholeAndClear(const ShownParts& parts, const Rect& visible) {
    for (std::size_t i = 0; i < parts.texts.size(); ++i) {
        const Seen& text = parts.texts[i];
        const float clearance = kClearance * fitScale(*text.node);
        const std::string overflow = whyTextOverflows(dynamic_cast<const stage::Label&>(*text.node));
        EXPECT_EQ(overflow, "") << textOf(text) << " does not fit its box";
        EXPECT_TRUE(inside(text.box, visible)) << textOf(text) << " is cut off: ink " << describe(text.box);
        for (std::size_t j = i + 1; j < parts.texts.size(); ++j)
            EXPECT_FALSE(overlap(grown(text.box, clearance), parts.texts[j].box))
                << textOf(text) << " runs into " << textOf(parts.texts[j]);
        for (const Seen& button : parts.buttons) {
            if (isAncestor(*button.node, *text.node)) continue;
            EXPECT_FALSE(overlap(grown(text.box, clearance), button.box))
                << textOf(text) << " runs into the button at " << button.path;
        }
        expectBoxedTextOnTheFace(parts, text, clearance);
        for (std::size_t p = 0; p < parts.pictures.size(); ++p) {
            const Seen& picture = parts.pictures[p];
            if (isAncestor(*picture.node, *text.node) || !overlap(text.box, picture.box)) continue;
            EXPECT_TRUE(liesOnPicture(parts.pictures, p, grown(text.box, clearance)))
                << textOf(text) << " runs over the edge of the picture at " << picture.path << ": ink "
                << describe(text.box) << ", picture " << describe(picture.box);
        }
    }
}

void expectButtonsOnScreenAndBigEnough(const ShownParts& parts, const Rect& visible) {
    for (const Seen& button : parts.buttons) {
        EXPECT_TRUE(inside(button.box, visible)) << "the button at " << button.path << " is cut off";
        // Art drawn over a button hides it, unless it lies on it as its own mark (a coin on a price).
        for (const Seen& picture : parts.pictures)
            EXPECT_FALSE(picture.order > button.order &&
                         overlap(grown(picture.box, -kClearance), button.box) &&
                         !inside(picture.box, button.box))
                << "the picture at " << picture.path << " covers the button at " << button.path;
        if (isAnswerSlot(*button.node)) continue;
        const float scale = fitScale(*button.node);
        EXPECT_GE(button.box.size.width / scale, kSmallestTouch - kTolerance)
            << "the button at " << button.path << " is too narrow to touch";
        EXPECT_GE(button.box.size.height / scale, kSmallestTouch - kTolerance)
            << "the button at " << button.path << " is too low to touch";
    }
}

/// The checks above on everything `root` shows; gives how many texts and buttons were checked.
std::size_t expectLayoutSound(const Node& root) {
    ShownParts parts;
    parts.gather(root, "root");
    const Rect visible = visibleRect();
    expectTextsWholeAndClear(parts, visible);
    expectButtonsOnScreenAndBigEnough(parts, visible);
    return parts.texts.size() + parts.buttons.size();
}

std::string shippedWords(const std::string& language) {
    std::ifstream file(testing_support::resourcesPath() + language + "/wordsUTF8.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class LayoutCheck : public testing_support::DialogTest, public ::testing::WithParamInterface<Case> {
  protected:
    /// A level whose pictures ship with the game.
    static constexpr int kShippedLevel = 5;

    void SetUp() override {
        DialogTest::SetUp();
        const Shape shape = GetParam().shape;
        const stage::Size frame{static_cast<float>(shape.width), static_cast<float>(shape.height)};
        // The density the launch picks: the splash picture's, 2x above a frame height of 640.
        host.emplace(stage::TestHostOptions{.frameSize = frame,
                                            .policy = GameApplication::fitPolicyFor(frame),
                                            .contentScaleFactor = shape.height > 640 ? 2.0f : 1.0f});
        sounds = &stage::RecordingSoundBackend::install();
        loadWords(GetParam().language, shippedWords(GetParam().language));
        GameManager::money = 700;
        GameManager::score = 9000;
    }

    /// The checks on what `root` shows, and its frame written to the gallery when there is one.
    void expectScreenSound(const Node& root, const std::string& screen) {
        SCOPED_TRACE(screen);
        EXPECT_GT(expectLayoutSound(root), 0u) << "nothing to read or touch";
        keepForGallery(screen);
    }

    void keepForGallery(const std::string& screen) {
        const char* gallery = galleryFolder();
        if (!gallery) return;
        const Case& row = GetParam();
        const std::string folder = std::string(gallery) + "/" + screen + "/";
        std::filesystem::create_directories(folder);
        captureFrame("gallery").saveToFile(folder + row.language + "-" + std::to_string(row.shape.width) +
                                           "x" + std::to_string(row.shape.height) + ".png");
    }

    GameLayer* gameScreen() {
        GameLayer* screen = showGameScreen(kShippedLevel);
        host->advanceSeconds(1); // the boards slide in
        return screen;
    }

    /// Opens a dialog from the game screen as `open` does, and checks what it shows.
    template <class Dialog>
    void expectDialogSound(const std::function<void(GameLayer&)>& open, const std::string& screen) {
        GameLayer* game = gameScreen();
        ASSERT_NE(game, nullptr);
        open(*game);
        settle();
        auto* dialog = dialogOnStage<Dialog>();
        ASSERT_NE(dialog, nullptr);
        expectScreenSound(*dialog, screen);
    }

    /// The current word's letters: the first letters of its pool, in order.
    static std::vector<std::string> wordLetters() {
        const WordData& row = GameManager::sharedGameManager()->getCurrentWord();
        std::vector<std::string> letters;
        for (unsigned k = 0; k < row.letterCount; ++k)
            letters.push_back(row.letters[k].str());
        return letters;
    }

    /// Spells the word by tapping its tiles, as the player would; the right answer's banner shows.
    void spellTheWord(GameLayer& screen) {
        GameManager& game = *GameManager::sharedGameManager();
        stage::Node& pool = part(&screen, {2, 0, 3});
        for (const std::string& letter : wordLetters()) {
            for (int j = 0; j < static_cast<int>(pool.childCount()); ++j) {
                if (game.checkLetter(j) != 1 || game.getRandomLetter(j) != letter) continue;
                tapNode(*pool.childByTag(j));
                host->advanceSeconds(0.55); // the tile's flight
                break;
            }
        }
    }

    /// Fills the answer slots with the word, as the player spelled it, and shows the level-complete
    /// screen once its stars have come.
    WinLayer* levelComplete(GameLayer& screen) {
        GameManager& game = *GameManager::sharedGameManager();
        const std::vector<std::string> letters = wordLetters();
        for (std::size_t slot = 0; slot < letters.size() && slot < kSlotCount; ++slot)
            game.slotLetters[slot] = letters[slot];
        dynamic_cast<LetterLayer&>(part(&screen, {2, 0})).nextLevel();
        host->advanceSeconds(2.5);
        return runningLayer<WinLayer>();
    }
};

TEST_P(LayoutCheck, Splash) {
    SplashLayer* splash = startSplash(testing_support::closedContentUrl());
    GameApplication::addSplashPicture(*splash);
    ASSERT_EQ(splash->childCount(), 1u);
    // A picture, checked by eye in the gallery; here only that it fills the frame.
    EXPECT_TRUE(inside(visibleRect(), worldBox(*splash->children()[0])));
    keepForGallery("splash");
}

TEST_P(LayoutCheck, MainMenu) {
    MainMenuLayer* menu = startToMenu(GetParam().language);
    ASSERT_NE(menu, nullptr);
    expectScreenSound(*stage::Director::shared().runningScene(), "menu");
}

TEST_P(LayoutCheck, GameScreen) {
    GameLayer* screen = gameScreen();
    ASSERT_NE(screen, nullptr);
    expectScreenSound(*screen, "game");
}

TEST_P(LayoutCheck, RightAnswer) {
    GameLayer* screen = gameScreen();
    ASSERT_NE(screen, nullptr);
    spellTheWord(*screen);
    host->advanceSeconds(0.5); // the banner has grown
    ASSERT_EQ(GameManager::sharedGameManager()->getGuessLettersCount(),
              static_cast<int>(wordLetters().size()));
    expectScreenSound(*screen, "right-answer");
}

TEST_P(LayoutCheck, LevelComplete) {
    GameLayer* screen = gameScreen();
    ASSERT_NE(screen, nullptr);
    WinLayer* win = levelComplete(*screen);
    ASSERT_NE(win, nullptr);
    expectScreenSound(*win, "level-complete");
}

TEST_P(LayoutCheck, Downloader) {
    GameLayer* screen = showGameScreen(lastShippedPictureLevel(GetParam().language));
    ASSERT_NE(screen, nullptr);
    host->advanceSeconds(1);
    ASSERT_NE(levelComplete(*screen), nullptr);
    host->advanceSeconds(3.5); // it leaves, and the pictures of the next level are not there
    LoadLayer* downloader = LoadLayer::openDownloader();
    ASSERT_NE(downloader, nullptr);
    // Nothing serves the pictures here: it shows its longest text, the failure, with the progress.
    ASSERT_TRUE(
        testing_support::drainMainThreadUntil([] { return GameManager::loaded == LoadLayer::kFailed; }));
    host->advanceFrame();
    expectScreenSound(*downloader, "downloader");
}

TEST_P(LayoutCheck, HintDialog) {
    expectDialogSound<HintDialogLayer>([](GameLayer& screen) { screen.onOpenHintStore(nullptr); }, "hint");
}

TEST_P(LayoutCheck, CoinStore) {
    expectDialogSound<StoreDialogLayer>(
        [this](GameLayer& screen) {
            tapNode(part(&screen, {3, 0, 2, 1}));
        },
        "store");
}

TEST_P(LayoutCheck, ShareDialog) {
    expectDialogSound<FriendsDialogLayer>([](GameLayer& screen) { screen.onOpenFriendsDialog(nullptr); },
                                          "share");
}

TEST_P(LayoutCheck, RateUsDialog) {
    GameLayer* screen = gameScreen();
    ASSERT_NE(screen, nullptr);
    GameManager::level = 20; // the first level that offers it
    screen->showRateLayer();
    settle();
    RateUsLayer* dialog = rateUsOn(*screen);
    ASSERT_NE(dialog, nullptr);
    expectScreenSound(*dialog, "rate-us");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LayoutCheck, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.language) + "_" +
                                    std::to_string(info.param.shape.width) + "x" +
                                    std::to_string(info.param.shape.height);
                         });

} // namespace
