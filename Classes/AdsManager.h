#pragma once
// Analytics, adverts, the offer wall and the leaderboard: services of the host activity, reached as its
// static methods. Every call is one-way; a host that lacks a method makes the call do nothing.
//
// Threading: main thread.

class AdsManager {
  public:
    static void flurryLogEventWithParameters(const char* event, const char* parameters);
    static void flurryOnEndSession();
    static void mopubShowFullscreen();
    static void openOfferWall();
    static void checkSponsorPayMoney();
    /// The score travels as plain decimal text ("0", "1250").
    static void showLeaderboard(int score);
};
