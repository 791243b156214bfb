#include "AdsManager.h"
#include "FakeStoreBackend.h"
#include "GameManager.h"
#include "InterfaceJNI.h"
#include "LogCapture.h"
#include "RendererEntry.h"
#include "TestJvm.h"

#include <stage/core/Log.h>
#include <stage/platform/JniSupport.h>
#include <stage/platform/JniThreadAttachment.h>
#include <stage/store/StoreService.h>
#include <stage/testing/TestHost.h>

#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using testing_support::drainHostCalls;
using testing_support::lastHostThread;
using testing_support::testEnv;
using testing_support::testJvm;

// Drains before each test, so that calls left by an earlier one cannot show up in a comparison.
class HostBridge : public ::testing::Test {
  protected:
    void SetUp() override {
        testJvm();
        drainHostCalls();
    }
};

// `hostReceived` is the host's record of the call: the method name and its arguments, text in
// double quotes.
struct BridgeCall {
    const char* name;
    std::function<void()> call;
    const char* hostReceived;
};

// The score goes over as text, not as a number: 1250 is recorded as "1250" in quotes, without
// grouping, and -40 keeps its sign. Non-Latin text must arrive unchanged. Some operations have
// another name on the host's side, such as sendTwit and openTwitter.
TEST_F(HostBridge, EveryGameOperationReachesItsHostMethodWithItsArguments) {
    const std::vector<BridgeCall> rows = {
        {"level event",
         [] {
             AdsManager::flurryLogEventWithParameters("LevelCompleted",
                                                      "level 3 hints 1 images 0 score 550 money 530");
         },
         R"(flurryLogEventWithParameters("LevelCompleted", "level 3 hints 1 images 0 score 550 money 530"))"},
        {"empty parameters", [] { AdsManager::flurryLogEventWithParameters("GuessLetterHintUsed", ""); },
         R"(flurryLogEventWithParameters("GuessLetterHintUsed", ""))"},
        {"cyrillic text", [] { AdsManager::flurryLogEventWithParameters("Слово", "ЁЖИК"); },
         R"(flurryLogEventWithParameters("Слово", "ЁЖИК"))"},
        {"end session", [] { AdsManager::flurryOnEndSession(); }, "flurryOnEndSession()"},
        {"advert", [] { AdsManager::mopubShowFullscreen(); }, "mopubShowFullscreen()"},
        {"offer wall", [] { AdsManager::openOfferWall(); }, "openOfferWall()"},
        {"sponsor money", [] { AdsManager::checkSponsorPayMoney(); }, "checkSponsorPayMoney()"},
        {"zero score", [] { AdsManager::showLeaderboard(0); }, R"(showLeaderboard("0"))"},
        {"plain decimal score", [] { AdsManager::showLeaderboard(1250); }, R"(showLeaderboard("1250"))"},
        {"negative score", [] { AdsManager::showLeaderboard(-40); }, R"(showLeaderboard("-40"))"},
        {"facebook", [] { InterfaceJNI::postMessageToFB(); }, "openFB()"},
        {"e-mail", [] { InterfaceJNI::sendEmail(); }, "openEmail()"},
        {"sms", [] { InterfaceJNI::sendSms(); }, "openSms()"},
        {"twitter", [] { InterfaceJNI::sendTwit(); }, "openTwitter()"},
        {"word update", [] { InterfaceJNI::updateWords(); }, "updateWords()"},
        {"market", [] { InterfaceJNI::openMarket(); }, "openMarket()"},
    };
    for (const BridgeCall& row : rows) {
        row.call();
        EXPECT_EQ(drainHostCalls(), row.hostReceived) << row.name;
    }
}

// GetEnv only asks and never attaches, so this can probe a thread without changing its state. Null
// means that the calling thread is not attached.
JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    return testJvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK ? env : nullptr;
}

TEST_F(HostBridge, AnUnattachedThreadIsAttachedForTheCallAndDetachedAfter) {
    // Both start as true, the value the test rejects, so a worker that never reached its
    // assignments would fail it.
    bool attachedBefore = true, attachedAfter = true;
    std::thread worker([&] {
        attachedBefore = currentEnv() != nullptr;
        InterfaceJNI::sendEmail();
        attachedAfter = currentEnv() != nullptr;
    });
    // The flags are written on the worker, so they may be read only after the join.
    worker.join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_EQ(drainHostCalls(), "openEmail()");
    EXPECT_FALSE(attachedAfter);
}

TEST_F(HostBridge, AnAttachedThreadKeepsItsOwnAttachment) {
    // Starts as false: a failed ASSERT inside the lambda leaves only the lambda, and this value
    // then fails the test as well.
    bool attachedAfter = false;
    std::thread worker([&] {
        JNIEnv* env = nullptr;
        // An array and not a literal, because the attach arguments take a pointer to non-const
        // char.
        char name[] = "renderer";
        JavaVMAttachArgs attach{JNI_VERSION_1_6, name, nullptr};
        ASSERT_EQ(testJvm()->AttachCurrentThread(reinterpret_cast<void**>(&env), &attach), JNI_OK);
        InterfaceJNI::sendEmail();
        attachedAfter = currentEnv() != nullptr;
        // JNI requires a thread that attached itself to detach before it ends.
        testJvm()->DetachCurrentThread();
    });
    worker.join();
    EXPECT_EQ(drainHostCalls(), "openEmail()");
    EXPECT_EQ(lastHostThread(), "renderer"); // the call ran on the thread's own attachment
    EXPECT_TRUE(attachedAfter);
}

TEST_F(HostBridge, AThreadAttachmentAttachesOnlyAThreadWithoutAnEnvironmentAndOnlyForItsScope) {
    for (const bool attachedBefore : {false, true}) {
        SCOPED_TRACE(attachedBefore ? "an attached thread" : "a thread without an environment");
        JNIEnv* own = nullptr;
        JNIEnv* inScope = nullptr;
        bool attachedInScope = false, attachedAfter = false;
        std::thread worker([&] {
            if (attachedBefore) testJvm()->AttachCurrentThread(reinterpret_cast<void**>(&own), nullptr);
            {
                const stage::JniThreadAttachment attachment;
                inScope = attachment.env();
                attachedInScope = currentEnv() == inScope;
            }
            attachedAfter = currentEnv() != nullptr;
            if (attachedBefore) testJvm()->DetachCurrentThread();
        });
        worker.join();
        ASSERT_NE(inScope, nullptr);
        EXPECT_TRUE(attachedInScope);
        if (attachedBefore) {
            EXPECT_EQ(inScope, own);
        }
        EXPECT_EQ(attachedAfter, attachedBefore);
    }
}

// openOfferWall() is the first thing this thread does with the virtual machine, so nothing has
// attached it beforehand.
TEST_F(HostBridge, TheStaticMethodLookupAttachesAThreadThatHasNoEnvironment) {
    std::thread worker([] { AdsManager::openOfferWall(); });
    worker.join();
    EXPECT_EQ(drainHostCalls(), "openOfferWall()");
}

TEST_F(HostBridge, AHostMethodThatThrowsIsClearedAndLoggedAndTheNextCallWorks) {
    const std::vector<BridgeCall> rows = {
        {"mopubShowFullscreen", [] { AdsManager::mopubShowFullscreen(); }, "mopubShowFullscreen()"},
        {"openMarket", [] { InterfaceJNI::openMarket(); }, "openMarket()"},
    };
    for (const BridgeCall& row : rows) {
        // A new capture for each row, so the single line expected below belongs to this row's
        // call.
        testing_support::LogCapture log(stage::LogLevel::Error);
        // Arms the named host method to throw on its next call only.
        testing_support::callStaticWithText("org/morvenix/testing/Recorder", "throwOnce", row.name);
        row.call();
        // A pending exception must not survive the call, since most JNI functions may not be used
        // while one is waiting.
        EXPECT_FALSE(testEnv()->ExceptionCheck()) << row.name;
        const std::vector<std::string>& lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << row.name;
        EXPECT_NE(lines[0].find(row.name), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("host failed"), std::string::npos) << lines[0];

        // The next call must go through as usual. The one that threw had reached the host and was
        // recorded, so two lines are expected, in order of the calls.
        AdsManager::showLeaderboard(7);
        EXPECT_EQ(drainHostCalls(), std::string(row.hostReceived) + "\n" + R"(showLeaderboard("7"))");
    }
}

TEST_F(HostBridge, TheRegionComesFromTheHostSupportClass) {
    testing_support::setStaticString("org/morvenix/stage/HostSupport", "region", "RU");
    EXPECT_EQ(stage::JniSupport::currentRegion(), "RU");
    // A null region on the host's side has to arrive as no value, not as an empty text.
    testing_support::setStaticString("org/morvenix/stage/HostSupport", "region", nullptr);
    EXPECT_EQ(stage::JniSupport::currentRegion(), std::nullopt);
    // The field is static and would otherwise stay null for the tests that follow.
    testing_support::setStaticString("org/morvenix/stage/HostSupport", "region", "GB");
}

} // namespace

namespace {

// The region is compared with its case: "RU" gives Russian, while "ru" is not recognised and falls
// back to "en".
TEST_F(HostBridge, LaunchTakesTheLanguageFromTheHostsRegion) {
    const std::pair<const char*, const char*> rows[] = {{"RU", "ru"}, {"US", "us"}, {"ru", "en"}};
    // Installed before the first launch, so that starting the game meets the fake store.
    testing_support::FakeStoreBackend::install();
    for (const auto& [region, language] : rows) {
        // The region has to be in place before surfaceReady(), which starts the game and picks the
        // language.
        testing_support::setStaticString("org/morvenix/stage/HostSupport", "region", region);
        stage::TestHost::reset();
        RendererEntry::surfaceReady(320, 480);
        EXPECT_STREQ(GameManager::sharedGameManager()->language, language) << region;
        RendererEntry::shutdown();
    }
    // Leaves the stage, the store and the region as other tests expect to find them.
    stage::TestHost::reset();
    stage::StoreService::setBackend(nullptr);
    testing_support::setStaticString("org/morvenix/stage/HostSupport", "region", "GB");
}

} // namespace
