#include "AdsManager.h"

#include "HostActivity.h"

#include <stage/platform/JniSupport.h>

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

using stage::JniMethodInfo;
using stage::JniSupport;

// Looks the method up and calls it with the texts as Java strings; a missing method is skipped.
void callHost(const char* method, const char* signature, std::initializer_list<const char*> texts = {}) {
    JniMethodInfo info;
    if (!JniSupport::findStaticMethod(info, HostActivity::kClassPath, method, signature)) return;
    std::vector<jvalue> arguments;
    for (const char* text : texts)
        arguments.push_back(jvalue{.l = JniSupport::newString(info.env, text)});
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, arguments.data());
    JniSupport::clearPendingException(info.env, method);
    for (const jvalue& argument : arguments)
        info.env->DeleteLocalRef(argument.l);
}

} // namespace

void AdsManager::flurryLogEventWithParameters(const char* event, const char* parameters) {
    callHost("flurryLogEventWithParameters", "(Ljava/lang/String;Ljava/lang/String;)V", {event, parameters});
}

void AdsManager::flurryOnEndSession() {
    callHost("flurryOnEndSession", "()V");
}

void AdsManager::mopubShowFullscreen() {
    callHost("mopubShowFullscreen", "()V");
}

void AdsManager::openOfferWall() {
    callHost("openOfferWall", "()V");
}

void AdsManager::checkSponsorPayMoney() {
    callHost("checkSponsorPayMoney", "()V");
}

void AdsManager::showLeaderboard(int score) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    callHost("showLeaderboard", "(Ljava/lang/String;)V", {text});
}
