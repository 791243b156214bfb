#include "stage/core/Application.h"
#include "stage/core/Integer.h"
#include "stage/core/NotificationCenter.h"
#include "stage/platform/MessageBox.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

TEST(NotificationCenter, APostReachesItsObserversInOrderWithItsObject) {
    TestHost host;
    NotificationCenter& center = NotificationCenter::shared();
    std::vector<std::string> heard;
    // Only the addresses of a and b matter: they are the keys under which observers are added and
    // removed.
    int a = 0, b = 0;
    center.addObserver(&a, "event_come_to_foreground", [&](Ref* object) {
        heard.push_back(object ? "a:" + std::to_string(static_cast<Integer*>(object)->value()) : "a:none");
        center.removeObserver(&b, "event_come_to_foreground"); // takes effect from the next post
    });
    center.addObserver(&b, "event_come_to_foreground", [&](Ref*) { heard.push_back("b"); });
    center.addObserver(&b, "other", [&](Ref*) { heard.push_back("other"); });
    center.post("event_come_to_foreground", Integer::create(7));
    center.post("event_come_to_foreground");
    // No "b" is expected: a's observer was added first, so it runs first and removes b's entry
    // before b's turn.
    EXPECT_EQ(heard, (std::vector<std::string>{"a:7", "a:none"}));
    // b still has its entry under "other", since the earlier removal named just one event.
    center.removeAllObservers(&b);
    EXPECT_EQ(center.observerCount("other"), 0u);
}

TEST(MessageBox, MessagesGoToTheHostHookAndIntoTheRecord) {
    TestHost host;
    std::vector<MessageBoxMessage> shown;
    MessageBox::setHook([&](const MessageBoxMessage& m) { shown.push_back(m); });
    MessageBox::show("Assert error", "jni/../../Classes/GameLayer function:onAssignMember line:27");
    const MessageBoxMessage expected{"Assert error",
                                     "jni/../../Classes/GameLayer function:onAssignMember line:27"};
    EXPECT_EQ(shown, std::vector<MessageBoxMessage>{expected});
    EXPECT_EQ(host.messageBoxes(), std::vector<MessageBoxMessage>{expected});
    // The reset empties the record while host is still alive and reading it.
    TestHost::reset();
    EXPECT_TRUE(host.messageBoxes().empty());
}

TEST(Integer, HoldsItsValue) {
    const RefPtr<Integer> boxed(Integer::create(-42));
    EXPECT_EQ(boxed->value(), -42);
}

TEST(Application, RunCallsTheLaunchStepAndTheObjectIsShared) {
    struct Game : Application {
        bool launchResult = true;
        int launches = 0;
        // The comma operator counts the launch before returning launchResult, so a failed launch
        // is counted too.
        bool applicationDidFinishLaunching() override { return ++launches, launchResult; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    {
        // The inner block ends the game's life, after which shared() must be null again.
        Game game;
        EXPECT_EQ(Application::shared(), &game);
        EXPECT_TRUE(game.run());
        game.launchResult = false;
        EXPECT_FALSE(game.run());
        EXPECT_EQ(game.launches, 2);
    }
    EXPECT_EQ(Application::shared(), nullptr);
}

} // namespace
