#include "stage/platform/JniSupport.h"

#include "JniText.h"
#include "stage/core/Log.h"

#include <atomic>
#include <pthread.h>

namespace stage {

namespace {

constexpr const char* kTag = "stage-jni";

std::atomic<JavaVM*> g_vm{nullptr};

// Threads the engine attached are detached when they end; a thread that dies attached would keep the
// VM from shutting down.
pthread_key_t g_attachedKey;
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;

void detachEndingThread(void*) {
    if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}
void createAttachedKey() {
    pthread_key_create(&g_attachedKey, detachEndingThread);
}

} // namespace

JniMethodInfo::~JniMethodInfo() {
    if (env && classID) env->DeleteLocalRef(classID);
}

void JniSupport::setJavaVM(JavaVM* vm) {
    pthread_once(&g_keyOnce, createAttachedKey);
    g_vm.store(vm);
}

JavaVM* JniSupport::javaVM() {
    return g_vm.load();
}

JNIEnv* JniSupport::environment() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        STAGE_LOG_ERROR(kTag, "could not attach a thread to the Java VM");
        return nullptr;
    }
    pthread_setspecific(g_attachedKey, vm);
    return env;
}

bool JniSupport::findStaticMethod(JniMethodInfo& info, const char* classPath, const char* name,
                                  const char* signature) {
    JNIEnv* env = environment();
    return env && findStaticMethod(env, info, classPath, name, signature);
}

bool JniSupport::findStaticMethod(JNIEnv* env, JniMethodInfo& info, const char* classPath, const char* name,
                                  const char* signature) {
    jclass found = env->FindClass(classPath);
    if (!found) {
        env->ExceptionClear();
        return false;
    }
    jmethodID method = env->GetStaticMethodID(found, name, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(found);
        return false;
    }
    info.env = env;
    info.classID = found;
    info.methodID = method;
    return true;
}

bool JniSupport::clearPendingException(JNIEnv* env, const char* what) {
    jthrowable thrown = env ? takePendingException(env) : nullptr;
    if (!thrown) return false;
    logThrown(env, thrown, what);
    env->DeleteLocalRef(thrown);
    return true;
}

jthrowable JniSupport::takePendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return nullptr;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    return thrown;
}

void JniSupport::logThrown(JNIEnv* env, jthrowable thrown, const char* what) {
    std::string description = "(no description)";
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck()) description = toUtf8(env, text);
        if (text) env->DeleteLocalRef(text);
    }
    env->ExceptionClear();
    if (throwableClass) env->DeleteLocalRef(throwableClass);
    STAGE_LOG_ERROR(kTag, "host method %s threw %s", what, description.c_str());
}

std::string JniSupport::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) return {};
    std::string result = utf16ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length)));
    env->ReleaseStringChars(text, units);
    return result;
}

jstring JniSupport::newString(JNIEnv* env, const char* text) {
    const std::u16string units = utf8ToUtf16(text ? text : "");
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::optional<std::string> JniSupport::currentRegion() {
    JniMethodInfo info;
    if (!findStaticMethod(info, kHostSupportClass, "getCurrentLanguage", "()Ljava/lang/String;")) {
        return std::nullopt;
    }
    auto region = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    if (clearPendingException(info.env, "getCurrentLanguage") || !region) return std::nullopt;
    std::string code = toUtf8(info.env, region);
    info.env->DeleteLocalRef(region);
    return code;
}

bool JniSupport::showMessageBox(const std::string& title, const std::string& text) {
    JniMethodInfo info;
    if (!findStaticMethod(info, kHostSupportClass, "showMessageBox",
                          "(Ljava/lang/String;Ljava/lang/String;)V")) {
        return false;
    }
    jstring jtext = newString(info.env, text.c_str());
    jstring jtitle = newString(info.env, title.c_str());
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jtext, jtitle);
    const bool threw = clearPendingException(info.env, "showMessageBox");
    info.env->DeleteLocalRef(jtext);
    info.env->DeleteLocalRef(jtitle);
    return !threw;
}

} // namespace stage
