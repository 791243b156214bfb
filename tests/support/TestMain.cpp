// The main() of every test executable that links the test support: the process is set apart from the
// machine (TestEnvironment.h) before GoogleTest starts.

#include "TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing_support::isolateFromTheMachine();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
