#pragma once
// A real Java VM for the bridge tests, started once per test process with the recording host classes
// on its class path, and small helpers to read back what the recorder saw.

#include <jni.h>

#include <string>

namespace testing_support {

/// Starts the VM on first use (class path from the build) and hands it to the engine.
JavaVM* testJvm();
/// The main test thread's environment.
JNIEnv* testEnv();

/// Calls a static String method without arguments (e.g. the recorder's "drain").
std::string callStaticString(const char* classPath, const char* method);
/// Calls a static void method with one String argument.
void callStaticWithText(const char* classPath, const char* method, const char* text);
void setStaticString(const char* classPath, const char* field, const char* value);

/// Everything the recording host received since the last call, one call per line.
inline std::string drainHostCalls() {
    return callStaticString("org/morvenix/testing/Recorder", "drain");
}
inline std::string lastHostThread() {
    return callStaticString("org/morvenix/testing/Recorder", "lastThread");
}

} // namespace testing_support
