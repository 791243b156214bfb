#include "TestJvm.h"
#include "JavaVmStart.h"

#include <stage/platform/JniSupport.h>

#include <cstdlib>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

JavaVM* startJvm() {
    JavaVM* vm = startJavaVm(LEXIVIEW_TEST_CLASS_PATH);
    if (!vm) {
        ADD_FAILURE() << "the Java VM did not start";
        std::abort();
    }
    stage::JniSupport::setJavaVM(vm);
    return vm;
}

jclass findClassOrFail(JNIEnv* env, const char* classPath) {
    jclass found = env->FindClass(classPath);
    if (!found) {
        // Prints the pending Java exception and also clears it, so later JNI calls are allowed
        // again.
        env->ExceptionDescribe();
        ADD_FAILURE() << "missing test class " << classPath;
    }
    return found;
}

} // namespace

JavaVM* testJvm() {
    static JavaVM* vm = startJvm();
    return vm;
}

JNIEnv* testEnv() {
    JNIEnv* env = nullptr;
    // Works on the thread that created the VM, which is attached to it; on an unattached thread
    // env stays null.
    testJvm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

std::string callStaticString(const char* classPath, const char* method) {
    JNIEnv* env = testEnv();
    jclass owner = findClassOrFail(env, classPath);
    if (!owner) return {};
    jmethodID id = env->GetStaticMethodID(owner, method, "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(owner, id));
    std::string result = stage::JniSupport::toUtf8(env, text);
    // No Java frame returns here to release local references, so they would pile up over the run
    // if not deleted.
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(owner);
    return result;
}

void callStaticWithText(const char* classPath, const char* method, const char* text) {
    JNIEnv* env = testEnv();
    jclass owner = findClassOrFail(env, classPath);
    if (!owner) return;
    jmethodID id = env->GetStaticMethodID(owner, method, "(Ljava/lang/String;)V");
    jstring argument = stage::JniSupport::newString(env, text);
    env->CallStaticVoidMethod(owner, id, argument);
    env->DeleteLocalRef(argument);
    env->DeleteLocalRef(owner);
}

void setStaticString(const char* classPath, const char* field, const char* value) {
    JNIEnv* env = testEnv();
    jclass owner = findClassOrFail(env, classPath);
    if (!owner) return;
    jfieldID id = env->GetStaticFieldID(owner, field, "Ljava/lang/String;");
    // A null value is stored as Java null, not as an empty string.
    jstring text = value ? stage::JniSupport::newString(env, value) : nullptr;
    env->SetStaticObjectField(owner, id, text);
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(owner);
}

} // namespace testing_support
