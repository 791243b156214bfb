#include "AdsManager.h"

#include "HostCall.h"

#include <cstdio>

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
    // The longest 32-bit value, "-2147483648", needs 11 characters and the terminator, so 16 bytes
    // are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    callHost("showLeaderboard", "(Ljava/lang/String;)V", {text});
}
