package org.morvenix.lexiview_int;

import org.morvenix.desktop.HostServices;

/**
 * The host activity class: the static methods the game calls over JNI. The desktop host installs its
 * services at start; each method hands on to them and returns at once.
 */
public final class Lexiview {
    private static volatile HostServices services;

    private Lexiview() {}

    public static void install(HostServices installed) { services = installed; }

    public static void flurryLogEventWithParameters(String event, String parameters) {
        services.logEvent(event, parameters);
    }

    public static void flurryOnEndSession() { services.endAnalyticsSession(); }

    public static void mopubShowFullscreen() { services.showAdvert(); }

    public static void openOfferWall() { services.openOfferWall(); }

    public static void checkSponsorPayMoney() { services.checkOfferWallCoins(); }

    public static void showLeaderboard(String score) { services.showLeaderboard(score); }

    public static void openFB() { services.share("Facebook"); }

    public static void openEmail() { services.share("e-mail"); }

    public static void openSms() { services.share("SMS"); }

    public static void openTwitter() { services.share("Twitter"); }

    public static void updateWords() { services.updateWords(); }

    public static void openMarket() { services.openMarket(); }
}
