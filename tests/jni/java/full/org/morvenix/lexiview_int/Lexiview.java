package org.morvenix.lexiview_int;

import org.morvenix.testing.Recorder;

/** A host activity that records every call it gets. */
public final class Lexiview {
    private Lexiview() {}

    public static void flurryLogEventWithParameters(String event, String parameters) {
        Recorder.record("flurryLogEventWithParameters", event, parameters);
    }
    public static void flurryOnEndSession() { Recorder.record("flurryOnEndSession"); }
    public static void mopubShowFullscreen() { Recorder.record("mopubShowFullscreen"); }
    public static void openOfferWall() { Recorder.record("openOfferWall"); }
    public static void checkSponsorPayMoney() { Recorder.record("checkSponsorPayMoney"); }
    public static void showLeaderboard(String score) { Recorder.record("showLeaderboard", score); }
    public static void openFB() { Recorder.record("openFB"); }
    public static void openEmail() { Recorder.record("openEmail"); }
    public static void openSms() { Recorder.record("openSms"); }
    public static void openTwitter() { Recorder.record("openTwitter"); }
    public static void updateWords() { Recorder.record("updateWords"); }
    public static void openMarket() { Recorder.record("openMarket"); }
}
