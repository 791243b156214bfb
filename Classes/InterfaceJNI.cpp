#include "InterfaceJNI.h"

#include "HostCall.h"

void InterfaceJNI::postMessageToFB() {
    callHost("openFB", "()V");
}
void InterfaceJNI::sendEmail() {
    callHost("openEmail", "()V");
}
void InterfaceJNI::sendSms() {
    callHost("openSms", "()V");
}
void InterfaceJNI::sendTwit() {
    callHost("openTwitter", "()V");
}
void InterfaceJNI::updateWords() {
    callHost("updateWords", "()V");
}
void InterfaceJNI::openMarket() {
    callHost("openMarket", "()V");
}
