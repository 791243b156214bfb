#pragma once
// The level-complete screen, read from "stageboard/Lexiview/WinLayer01.stgb" (root class "WinLayer")
// and pushed in a scene of its own by the letter board two seconds after a right answer.
//
// It shows the solved word, the score and coins gained and up to three stars (one lost for every
// picture bought at the level), plays the win and star sounds, books the reward and moves the game to
// the next level at once. About five seconds later it leaves by itself: back to the game screen, or to
// the picture downloader when the next word's pictures are not on the device yet. No buttons; the back
// key does nothing here.
//
// The layout's stars group is its one child with exactly three children (each star holding its
// particle emitter under tag 200); the word row is its one child with exactly eight letter tiles
// (tags 0..7, each with its letter label under tag 2020202).
// Threading: main thread.

#include <stage/io/Dictionary.h>
#include <stage/layout/AnimationManager.h>
#include <stage/layout/LayoutBinding.h>
#include <stage/layout/NodeLoader.h>
#include <stage/nodes/Label.h>
#include <stage/nodes/ParticleEmitter.h>
#include <stage/scene/Layer.h>

#include <string>

class WinLayer : public stage::Layer, public stage::MemberBinder {
  public:
    static constexpr const char* kLayoutFile = "stageboard/Lexiview/WinLayer01.stgb";
    static constexpr int kEmitterTag = 200;

    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);
    /// Reads the layout (with the "WinLayer" and "CharactersContainer" loaders), hands the screen its
    /// animation manager and starts the "Enter" timeline. Null, with one log line, when the file gives
    /// no level-complete screen.
    static WinLayer* build();
    /// Swaps the key texts of the title and the two captions (children 3 to 5, counting from 1) for the
    /// table's entries, and sets the anchor points that the background (child 1) and the glow (the
    /// first child of child 6) are laid out by.
    void localise(const stage::Dictionary& table);

    bool bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) override;
    void setAnimationManager(stage::AnimationManager* manager) { mAnimationManager = manager; }
    stage::AnimationManager* getAnimationManager() const { return mAnimationManager.get(); }

    /// Shows the reward, lights the stars and books the reward.
    void onEnterTransitionFinished() override;
    /// A star lights: its sound ("sounds/star1.mp3" and on) and its sparkles.
    void animateStar(stage::ParticleEmitter* emitter);
    /// Runs "Win", then leaves 0.7 s later.
    void popSelf();
    /// Back to the game screen, or on to the picture downloader.
    void beforeExit();
    /// Whether the downloaded picture file for `name` is on the device.
    static bool checkImageFile(std::string_view name);

  protected:
    WinLayer();

  private:
    /// Star i (1..3) lights 0.5 i seconds in when earned and darkens when not; the third one's
    /// clock leads to `popSelf`.
    void animateStars(stage::Node& group, int openedImages);
    void showWord(stage::Node& row, unsigned letterCount) const;
    static bool nextPicturesPresent();

    stage::RefPtr<stage::Label> m_scoreLabel;
    stage::RefPtr<stage::Label> m_moneyLabel;
    stage::RefPtr<stage::AnimationManager> mAnimationManager;
    int starSoundIndex = 0; ///< the number in the next star sound's file name
};

class WinLayerLoader : public stage::LayerLoader {
  public:
    static WinLayerLoader* loader() { return stage::makeLoader<WinLayerLoader>(); }
    stage::Node* createNode() override { return stage::create<WinLayer>(); }
};
