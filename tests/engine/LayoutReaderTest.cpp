// The layout reader on a small board: a sub-layout, menu and control selectors, members of the right
// and of the wrong class, and a looping timeline with a callback.

#include "stage/layout/LayoutReader.h"
#include "stage/core/Integer.h"
#include "stage/io/FileUtils.h"
#include "stage/nodes/ControlButton.h"
#include "stage/nodes/Label.h"
#include "stage/nodes/Sprite.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;
using Journal = std::vector<std::string>;

/// Keeps what it was given; notes a member of the wrong class the way the game's layers do.
template <class T> bool keep(RefPtr<T>& member, Ref* value, const std::string& name, Journal& journal) {
    // The cast gives null for a wrong class, and assigning it also clears whatever the member held
    // before. A sprite offered for the label m_panel thus leaves the member empty and notes "wrong
    // class for m_panel".
    member = dynamic_cast<T*>(value);
    if (!member) journal.push_back("wrong class for " + name);
    // True means that the name is known, not that the value fitted. With false, the reader would
    // go on to the fallback binder or log that nobody binds the member.
    return true;
}

class TestBar : public Layer, public MemberBinder {
  public:
    bool bindMember(Ref* target, const std::string& name, Ref* value) override {
        if (target != this) return false;
        if (name == "m_score") return keep(score, value, name, journal);
        if (name == "m_scoreTag") return keep(scoreTag, value, name, journal);
        if (name == "mAnimationManager") return keep(animationManager, value, name, journal);
        return false;
    }
    RefPtr<Label> score;
    RefPtr<Integer> scoreTag;
    RefPtr<AnimationManager> animationManager;
    Journal journal;
};

class TestBoard : public Layer, public MemberBinder, public SelectorResolver {
  public:
    bool bindMember(Ref* target, const std::string& name, Ref* value) override {
        // Noted before the checks below, so the list includes names that are refused. The binding
        // test uses it to show that the bar's names were not offered to the board.
        asked.push_back(name);
        if (target != this) return false;
        if (name == "m_title") return keep(title, value, name, journal);
        if (name == "m_panel") return keep(panel, value, name, journal); // the file gives it a sprite
        if (name == "m_bar") return keep(bar, value, name, journal);
        if (name == "mAnimationManager") return keep(animationManager, value, name, journal);
        return false;
    }
    // An empty handler means the selector is not known here. Names must match the file to the
    // letter, colon included: this one ends in a colon, onHalfWay does not. The handler holds a
    // bare `this`, so it must not be called once the board is gone.
    MenuHandler resolveMenuSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "onOpenHint:") return {};
        return [this](Node* sender) { journal.push_back("hint from " + std::to_string(sender->tag())); };
    }
    ControlHandler resolveControlSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "onClickLetter:") return {};
        return [this](Node* sender, ControlEvent event) {
            // A tap on the control with tag 2 writes "letter from 2 up inside"; another event
            // would end in "other" and so show up in the comparison.
            journal.push_back("letter from " + std::to_string(sender->tag()) +
                              (event == ControlEvent::TouchUpInside ? " up inside" : " other"));
        };
    }
    TimelineHandler resolveTimelineCallback(Ref* target, const std::string& name) override {
        if (target != this || name != "onHalfWay") return {};
        return [this] { ++halfWays; };
    }

    RefPtr<Label> title;
    RefPtr<Label> panel;
    RefPtr<TestBar> bar;
    RefPtr<AnimationManager> animationManager;
    Journal journal;
    Journal asked;
    // Counts calls of the timeline callback, which tells the tests how many rounds have passed its
    // time.
    int halfWays = 0;
};

template <class Make> class LoaderOf : public LayerLoader {
  public:
    Node* createNode() override { return stage::create<Make>(); }
};

/// The reader's owner: resolves one control selector of its own.
class Owner : public Ref, public SelectorResolver {
  public:
    Owner() = default;
    ControlHandler resolveControlSelector(Ref* target, const std::string& name) override {
        if (target != this || name != "onOwnerClick") return {};
        return [this](Node*, ControlEvent) { ++clicks; };
    }
    int clicks = 0;
};

/// Takes every member name it is asked about.
class Fallback : public MemberBinder {
  public:
    // Returning true for any name means that nothing is left over to be logged as unbound.
    bool bindMember(Ref*, const std::string& name, Ref*) override {
        names.push_back(name);
        return true;
    }
    Journal names;
};

struct LayoutReaderTest : ::testing::Test {
    TestHost host;
    // Held by the fixture, so the owner is still there for clicks that come after readBoard has
    // returned.
    RefPtr<Owner> owner = adopt(new Owner());
    Journal completed;

    LayoutReaderTest() {
        FileUtils::shared().setResourceRoot(testing_support::sourcePath("tests/fixtures/layout"));
    }

    // Registers the two test classes under the names the fixture file uses and reads board.stgb.
    // Library, options and reader are local, so the result must not depend on them. With no
    // fallback, a member that its target refuses is logged.
    LayoutRead readBoard(MemberBinder* fallback = nullptr) {
        NodeLoaderLibrary library = NodeLoaderLibrary::withEngineLoaders();
        library.registerLoader("TestBoard", makeLoader<LoaderOf<TestBoard>>());
        library.registerLoader("TestBar", makeLoader<LoaderOf<TestBar>>());
        LayoutReaderOptions options;
        options.owner = owner.get();
        options.memberBinder = fallback;
        return LayoutReader(library, options).readFile("board.stgb");
    }
    /// Puts the board on stage, notes the timelines it completes, and lets its first frame pass.
    TestBoard& show(const LayoutRead& read) {
        // Set before the board goes on stage, so that no completion can be missed.
        read.animationManager->setCompletionCallback(
            [this](const std::string& name) { completed.push_back(name); });
        Scene* scene = Scene::create();
        scene->addChild(read.root.get());
        Director::shared().runWithScene(scene);
        host.advanceFrame();
        // The cast is unchecked: call this only with a successful read from readBoard, whose root
        // is a TestBoard.
        return static_cast<TestBoard&>(*read.root);
    }
};

TEST_F(LayoutReaderTest, BuildsTheTreeWithItsPropertiesAndTheSubLayout) {
    const LayoutRead read = readBoard();
    ASSERT_TRUE(read) << read.error;
    auto* board = dynamic_cast<TestBoard*>(read.root.get());
    ASSERT_NE(board, nullptr);
    // Stops the test here if the count is off, since children 0 and 5 are indexed below.
    ASSERT_EQ(board->childCount(), 7u);

    auto* title = dynamic_cast<Label*>(board->children()[0]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "LEXIVIEW");
    EXPECT_EQ(title->position(), Vec2(160, 480 - 48)); // 50 % and 10 % of 320 x 480, from the top
    EXPECT_EQ(title->anchorPoint(), Vec2(0.5f, 1));

    auto* panel = dynamic_cast<Sprite*>(board->childByTag(7));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->contentSize(), Size(40, 20)); // the picture's pixels

    auto* bar = dynamic_cast<TestBar*>(board->children()[5]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->position(), Vec2(0, 440)); // the outer file's property over the sub-layout's own
    EXPECT_EQ(bar->contentSize(), Size(320, 40));
}

TEST_F(LayoutReaderTest, MembersAreBoundOnTheirTargetsAndAWrongClassIsLeftEmpty) {
    const LayoutRead read = readBoard();
    ASSERT_TRUE(read) << read.error;
    auto& board = static_cast<TestBoard&>(*read.root);

    EXPECT_EQ(board.title.get(), board.children()[0]);
    EXPECT_FALSE(board.panel); // a sprite offered for a label member
    // One entry only: the other names the board knows were offered with the right class.
    EXPECT_EQ(board.journal, Journal{"wrong class for m_panel"});
    EXPECT_EQ(board.bar.get(), board.children()[5]);
    EXPECT_EQ(board.animationManager, read.animationManager);
    // The manager also hangs on the root node as its user object, so it can be found from the node
    // without the read result.
    EXPECT_EQ(read.root->userObject(), read.animationManager.get());

    // The sub-layout is its own document: its root binds its own members and has its own manager.
    TestBar& bar = *board.bar;
    EXPECT_EQ(bar.score.get(), bar.childByTag(5));
    ASSERT_TRUE(bar.scoreTag);
    EXPECT_EQ(bar.scoreTag->value(), 5);
    ASSERT_TRUE(bar.animationManager);
    // The two documents must not share a manager, or running a timeline of one would reach into
    // the other.
    EXPECT_NE(bar.animationManager, read.animationManager);
    EXPECT_EQ(bar.animationManager->rootNode(), &bar);
    EXPECT_TRUE(bar.journal.empty());
    for (const char* name : {"m_score", "m_scoreTag"}) {
        EXPECT_EQ(std::count(board.asked.begin(), board.asked.end(), name), 0) << name;
    }
}

/// The lines about the board file (the fixture folder has no fonts, which the labels log as well).
Journal boardLines(const testing_support::LogCapture& log) {
    // The test matches the start of a line, so a warning that begins with another file's name is
    // left out.
    Journal lines;
    for (const std::string& line : log.lines())
        if (line.starts_with("board.stgb")) lines.push_back(line);
    return lines;
}

TEST_F(LayoutReaderTest, ANameTheTargetRefusesGoesToTheFallbackOrIsLoggedOnce) {
    {
        // The inner scope ends this capture before the second read starts its own, so the two sets
        // of warnings stay apart.
        testing_support::LogCapture log(LogLevel::Warning);
        ASSERT_TRUE(readBoard());
        EXPECT_EQ(boardLines(log),
                  Journal{"board.stgb: /root/children[6]/member: nobody binds member 'm_nobody'"});
    }
    Fallback fallback;
    testing_support::LogCapture log(LogLevel::Warning);
    ASSERT_TRUE(readBoard(&fallback));
    // Only the refused name gets here. m_panel does not, although its value had the wrong class,
    // because the board answered true for it.
    EXPECT_EQ(fallback.names, Journal{"m_nobody"});
    EXPECT_TRUE(boardLines(log).empty());
}

TEST_F(LayoutReaderTest, MenuAndControlSelectorsReachTheirTargets) {
    const LayoutRead read = readBoard();
    ASSERT_TRUE(read) << read.error;
    TestBoard& board = show(read);

    // Between them the three taps reach a menu item and a control on the board and a control whose
    // selector the owner resolves.
    host.tap(Vec2(60, 400));
    host.tap(Vec2(160, 240));
    host.tap(Vec2(160, 100));
    host.advanceFrame();

    // The first entry dates from the read, when members were bound; the two others come from the
    // taps, in their order.
    EXPECT_EQ(board.journal, (Journal{"wrong class for m_panel", "hint from 1", "letter from 2 up inside"}));
    EXPECT_EQ(owner->clicks, 1);
}

TEST_F(LayoutReaderTest, TheLoopTimelineRepeatsItselfAndCallsBackEachTime) {
    const LayoutRead read = readBoard();
    ASSERT_TRUE(read) << read.error;
    TestBoard& board = show(read);
    Node& panel = *board.childByTag(7);
    // Nothing has called runTimeline, so the board's file must have started Loop by itself.
    EXPECT_EQ(read.animationManager->runningTimeline(), "Loop");

    host.advanceSeconds(0.25);
    // The numbers fit a round of one second that turns 360 degrees, so a quarter of a second gives
    // 90. The tolerance of 12 degrees is a thirtieth of a second and leaves room for the frame
    // that show() has already run.
    EXPECT_NEAR(panel.rotation(), 90, 12);
    host.advanceSeconds(0.5);
    EXPECT_EQ(board.halfWays, 1);
    EXPECT_TRUE(completed.empty());

    // Rounds end at 1 s and 2 s, which gives two completions. The callback has been passed at 0.5
    // s and 1.5 s, and the next would be due at 2.5 s.
    host.advanceSeconds(1.5); // about 2.25 s in
    EXPECT_EQ(completed, (Journal{"Loop", "Loop"}));
    EXPECT_EQ(board.halfWays, 2);
    EXPECT_EQ(read.animationManager->runningTimeline(), "Loop");
    // 90 and not 810: the rotation starts again with each round instead of adding up.
    EXPECT_NEAR(panel.rotation(), 90, 24);
}

TEST_F(LayoutReaderTest, ATimelineWithoutNextEndsAndTheNextOneRestoresWhatItMoved) {
    const LayoutRead read = readBoard();
    ASSERT_TRUE(read) << read.error;
    TestBoard& board = show(read);
    Node& panel = *board.childByTag(7);

    // Takes over from the running Loop, which is cut off and not completed: the list below holds
    // Win alone.
    read.animationManager->runTimeline("Win");
    host.advanceSeconds(0.6);
    EXPECT_EQ(completed, Journal{"Win"});
    EXPECT_EQ(read.animationManager->runningTimeline(), "");
    EXPECT_EQ(panel.scaleX(), 2);

    read.animationManager->runTimeline("Loop"); // Loop leaves the scale alone: it goes back to the file's
    // Checked with no frame in between, so the scale has to be restored inside runTimeline itself
    // and not at the next update.
    EXPECT_EQ(panel.scaleX(), 1);
    EXPECT_EQ(panel.rotation(), 0);
}

/// A layout whose one timeline lasts `seconds`, with a key frame and a callback at its very end.
std::string endingAt(const std::string& seconds) {
    // The three @ marks are replaced by the same text, so for "5.2" the last key frame, the
    // duration and the callback all read 5.2. The search starts again from the front each time, so
    // `seconds` must not contain an @ or the loop would not end.
    std::string document = R"({"version": 1,
        "root": {"class": "Node", "animation": {"Enter": {"rotation": [{"time": 0, "value": 0}, {"time": @, "value": 90}]}}},
        "timelines": [{"name": "Enter", "duration": @, "callbacks": [{"time": @, "name": "onEnd"}]}]})";
    for (std::size_t at = document.find('@'); at != std::string::npos; at = document.find('@'))
        document.replace(at, 1, seconds);
    return document;
}

TEST(LayoutReaderTimes, KeysAndCallbacksAtTheVeryEndOfATimelineAreAccepted) {
    TestHost host;
    // Durations that a float holds a little below or above their decimal value, and one it holds exactly.
    for (const char* seconds : {"5.2", "0.7", "0.35", "2.1", "1"}) {
        // As a float, 5.2 is about 5.1999998. A key time kept as a double and compared with that
        // would lie past the end and be refused, though the file gives both as 5.2.
        const LayoutRead read =
            LayoutReader(NodeLoaderLibrary::withEngineLoaders()).readText(endingAt(seconds), "end.stgb");
        EXPECT_TRUE(read) << seconds << " s: " << read.error;
    }
}

TEST(LayoutReaderLibrary, OneClassNameMakesWhicheverClassEachReadRegistered) {
    TestHost host;
    const std::string dialog = R"({"version": 1, "root": {"class": "DialogLayer"}})";
    // Loaders belong to the library object and not to the program, so the same name can stand for
    // different classes in two libraries side by side.
    NodeLoaderLibrary bars = NodeLoaderLibrary::withEngineLoaders();
    bars.registerLoader("DialogLayer", makeLoader<LoaderOf<TestBar>>());
    NodeLoaderLibrary boards = NodeLoaderLibrary::withEngineLoaders();
    boards.registerLoader("DialogLayer", makeLoader<LoaderOf<TestBoard>>());

    // The temporary result keeps its root alive until the end of the statement, so the bare
    // pointer is good for the cast and the comparison.
    EXPECT_NE(dynamic_cast<TestBar*>(LayoutReader(bars).readText(dialog, "a.stgb").root.get()), nullptr);
    EXPECT_NE(dynamic_cast<TestBoard*>(LayoutReader(boards).readText(dialog, "b.stgb").root.get()), nullptr);
}

TEST(LayoutReaderBinding, AFailedReadBindsNothing) {
    TestHost host;
    class Recorder : public Ref, public MemberBinder {
      public:
        // Accepts and notes any name, so a single early binding would show in the list.
        bool bindMember(Ref*, const std::string& name, Ref*) override {
            names.push_back(name);
            return true;
        }
        Journal names;
    };
    RefPtr<Recorder> owner = adopt(new Recorder());
    LayoutReaderOptions options;
    options.owner = owner.get();
    // The first child is correct and asks for a member on the owner; the fault comes only in the
    // second. Binding while building would hand over m_first before the fault is met, leaving the
    // owner with a node from a layout that was given up. So binding has to wait until the whole
    // document has been read.
    const LayoutRead read = LayoutReader(NodeLoaderLibrary::withEngineLoaders(), options)
                                .readText(R"({"version": 1, "root": {"class": "Node", "children": [
                                    {"class": "Node", "member": {"name": "m_first", "target": "owner"}},
                                    {"class": "Node", "properties": {"visible": "yes"}}]}})",
                                          "half.stgb");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.error, "half.stgb: /root/children[1]: property 'visible' must be true or false");
    EXPECT_TRUE(owner->names.empty());
}

} // namespace
