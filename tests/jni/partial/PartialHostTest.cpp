/*
 * Calls two bridge functions whose Java methods this host lacks, expects no log line, pending
 * exception or recorded call from them, then checks that two methods it does have are still
 * reached.
 */
#include "AdsManager.h"
#include "InterfaceJNI.h"
#include "LogCapture.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

namespace {

// This host build lacks "openTwitter" and "flurryOnEndSession".
TEST(PartialHost, AMissingHostMethodMakesTheCallDoNothingWithoutError) {
    testing_support::testJvm();
    {
        testing_support::LogCapture log;
        InterfaceJNI::sendTwit();
        AdsManager::flurryOnEndSession();
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_FALSE(testing_support::testEnv()->ExceptionCheck());
    EXPECT_EQ(testing_support::drainHostCalls(), "");

    InterfaceJNI::sendEmail();
    // Both calls come back from one drain, joined by a line feed with none after the last.
    AdsManager::flurryLogEventWithParameters("LevelCompleted", "level 1");
    EXPECT_EQ(testing_support::drainHostCalls(),
              "openEmail()\n"
              R"(flurryLogEventWithParameters("LevelCompleted", "level 1"))");
}

} // namespace
