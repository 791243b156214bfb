#pragma once
// Sharing, the market page and the word update: host activity methods without arguments. Unlike
// AdsManager these reach the VM themselves, so they also work from a thread that is not attached:
// such a thread is attached for the call and detached after it.
//
// Threading: any thread; the game calls them on the main thread.

class InterfaceJNI {
  public:
    static void postMessageToFB();
    static void sendEmail();
    static void sendSms();
    static void sendTwit();
    static void updateWords();
    static void openMarket();
};
