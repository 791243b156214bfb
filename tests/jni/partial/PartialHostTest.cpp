#include "AdsManager.h"
#include "InterfaceJNI.h"
#include "TestJvm.h"

#include <stage/Log.h>

#include <gtest/gtest.h>

namespace {

// This host build lacks "openTwitter" and "flurryOnEndSession".
TEST(PartialHost, AMissingHostMethodMakesTheCallDoNothingWithoutError) {
    testing_support::testJvm();
    int logLines = 0;
    stage::setLogSink([&](stage::LogLevel, std::string_view, std::string_view) { ++logLines; }, true);
    InterfaceJNI::sendTwit();
    AdsManager::flurryOnEndSession();
    stage::setLogSink({});

    EXPECT_EQ(logLines, 0);
    EXPECT_FALSE(testing_support::testEnv()->ExceptionCheck());
    EXPECT_EQ(testing_support::drainHostCalls(), "");

    InterfaceJNI::sendEmail();
    AdsManager::flurryLogEventWithParameters("LevelCompleted", "level 1");
    EXPECT_EQ(testing_support::drainHostCalls(),
              "openEmail()\n"
              R"(flurryLogEventWithParameters("LevelCompleted", "level 1"))");
}

} // namespace
