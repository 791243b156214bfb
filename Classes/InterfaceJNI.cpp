#include "InterfaceJNI.h"

#include "HostActivity.h"

#include <stage/platform/JniSupport.h>

namespace {

using stage::JniSupport;

void callStaticVoid(JNIEnv* env, const char* method) {
    stage::JniMethodInfo info;
    if (!JniSupport::findStaticMethod(env, info, HostActivity::kClassPath, method, "()V")) return;
    env->CallStaticVoidMethod(info.classID, info.methodID);
    JniSupport::clearPendingException(env, method);
}

void callHost(const char* method) {
    JavaVM* vm = JniSupport::javaVM();
    if (!vm) return;
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
        attachedHere = true;
    }
    callStaticVoid(env, method);
    if (attachedHere) vm->DetachCurrentThread();
}

} // namespace

void InterfaceJNI::postMessageToFB() {
    callHost("openFB");
}
void InterfaceJNI::sendEmail() {
    callHost("openEmail");
}
void InterfaceJNI::sendSms() {
    callHost("openSms");
}
void InterfaceJNI::sendTwit() {
    callHost("openTwitter");
}
void InterfaceJNI::updateWords() {
    callHost("updateWords");
}
void InterfaceJNI::openMarket() {
    callHost("openMarket");
}
