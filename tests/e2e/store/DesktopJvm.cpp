#include "DesktopJvm.h"
#include "JavaVmStart.h"

#include <jni.h>

#include <stdexcept>

namespace e2e {

namespace {

constexpr const char* kHost = "org/morvenix/desktop/WindowlessHost";

JNIEnv* environment(void* vm) {
    JNIEnv* env = nullptr;
    static_cast<JavaVM*>(vm)->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    return env;
}

} // namespace

DesktopJvm::DesktopJvm(const std::string& dataFolder) {
    vm_ = testing_support::startJavaVm(LEXIVIEW_DESKTOP_CLASS_PATH);
    if (!vm_) throw std::runtime_error("the Java VM did not start");
    callStatic("install", "(Ljava/lang/String;)V", &dataFolder);
}

void DesktopJvm::flushStoreEvents() const {
    callStatic("flushStoreEvents", "()V", nullptr);
}

void DesktopJvm::callStatic(const char* method, const char* signature, const std::string* text) const {
    JNIEnv* env = environment(vm_);
    jclass host = env->FindClass(kHost);
    jmethodID id = host ? env->GetStaticMethodID(host, method, signature) : nullptr;
    if (!id) {
        env->ExceptionDescribe();
        throw std::runtime_error(std::string("the desktop host has no ") + method);
    }
    jstring argument = text ? env->NewStringUTF(text->c_str()) : nullptr;
    env->CallStaticVoidMethod(host, id, argument);
    const bool threw = env->ExceptionCheck();
    if (threw) env->ExceptionDescribe();
    if (argument) env->DeleteLocalRef(argument);
    env->DeleteLocalRef(host);
    if (threw) throw std::runtime_error(std::string("the desktop host's ") + method + " threw");
}

} // namespace e2e
