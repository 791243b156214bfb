#pragma once
// The bridge to the host's Java virtual machine.
//
// The library load entry hands the VM over once (`setJavaVM`); everything else looks up static methods
// of host classes by class path, name and signature and calls them. A thread that has no environment
// yet is attached on first use and detached again when it ends, so the lookup works from any thread.
//
// Every call into Java must be followed by `clearPendingException`: a host method that throws must not
// break the next JNI call, and no Java exception may travel back into the game.
//
// Threading: `setJavaVM` before any other call; the rest from any thread, each thread with its own env.

#include <jni.h>

#include <optional>
#include <string>

namespace stage {

/// What a static-method lookup found. Local references belong to `env`'s thread; `classID` is released
/// by the holder's destructor.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;

    JniMethodInfo() = default;
    JniMethodInfo(const JniMethodInfo&) = delete;
    JniMethodInfo& operator=(const JniMethodInfo&) = delete;
    ~JniMethodInfo();
};

class JniSupport {
  public:
    /// The engine's own host-support class; the host provides it with the region query.
    static constexpr const char* kHostSupportClass = "org/morvenix/stage/HostSupport";

    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    /// The calling thread's environment, attaching the thread when it has none. Null without a VM or
    /// when attaching fails.
    static JNIEnv* environment();

    /// Finds the static method `name` with `signature` in the class at `classPath` ("a/b/C").
    /// False (nothing logged, no exception left pending) when the VM, the class or the method is missing.
    static bool findStaticMethod(JniMethodInfo& info, const char* classPath, const char* name,
                                 const char* signature);
    /// The same lookup on an environment the caller already holds.
    static bool findStaticMethod(JNIEnv* env, JniMethodInfo& info, const char* classPath, const char* name,
                                 const char* signature);

    /// Clears an exception thrown by the call just made and logs it once, naming `what`.
    /// Returns true when there was one.
    static bool clearPendingException(JNIEnv* env, const char* what);
    /// Clears the pending exception and hands it over (a local reference), or null when there is none.
    static jthrowable takePendingException(JNIEnv* env);
    /// Logs an exception that a host method `what` threw, with the exception's own description.
    static void logThrown(JNIEnv* env, jthrowable thrown, const char* what);

    /// A Java string as UTF-8; empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);
    /// A new local Java string from UTF-8 text; the caller deletes it.
    static jstring newString(JNIEnv* env, const char* text);

    /// The device's region code from the host-support class's "getCurrentLanguage", or nothing
    /// when the host cannot tell.
    static std::optional<std::string> currentRegion();
    /// Shows a message box through the host-support class's "showMessageBox"; false when the host has
    /// none.
    static bool showMessageBox(const std::string& title, const std::string& text);
};

} // namespace stage
