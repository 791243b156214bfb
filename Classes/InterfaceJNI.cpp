#include "InterfaceJNI.h"

#include "HostActivity.h"

#include <stage/platform/JniSupport.h>
#include <stage/platform/JniThreadAttachment.h>

namespace {

using stage::JniSupport;

/// Calls the host activity's static `method()`; a missing host or method does nothing. A thread that
/// is not attached is attached for the call only.
void callHost(const char* method) {
    const stage::JniThreadAttachment attachment;
    JNIEnv* env = attachment.env();
    if (!env) return;
    stage::JniMethodInfo info;
    if (!JniSupport::findStaticMethod(env, info, HostActivity::kClassPath, method, "()V")) return;
    env->CallStaticVoidMethod(info.classID, info.methodID);
    JniSupport::clearPendingException(env, method);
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
