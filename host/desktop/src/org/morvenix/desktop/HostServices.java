package org.morvenix.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.time.Instant;

/**
 * The phone services the game calls, done honestly on a desktop: analytics go to a log file in the
 * data folder, the leaderboard is a local table, and adverts, the offer wall, sharing and the market
 * page are small panels saying what a phone would do. Every call is logged and returns at once.
 */
public final class HostServices {
    static final String MARKET_LINK = "https://play.google.com/store/apps/details?id=org.morvenix.lexiview_int";
    private static final String TAG = "HOST";

    private final Path dataFolder;
    private final Leaderboard leaderboard;

    HostServices(Path dataFolder) {
        this.dataFolder = dataFolder;
        this.leaderboard = new Leaderboard(dataFolder.resolve("leaderboard.txt"));
    }

    public void logEvent(String event, String parameters) {
        Log.info(TAG, "analytics event " + event + " (" + parameters + ")");
        appendAnalytics(event + "\t" + parameters);
    }

    public void endAnalyticsSession() {
        Log.info(TAG, "analytics session end");
        appendAnalytics("session end\t");
    }

    public void showAdvert() {
        Log.info(TAG, "full-screen advert");
        HostPanels.message("Advert", "A phone would show a full-screen advert here.");
    }

    public void openOfferWall() {
        Log.info(TAG, "offer wall");
        HostPanels.message("Offer wall",
                "A phone would open the offer wall here, where coins are earned by trying other apps.");
    }

    public void checkOfferWallCoins() { Log.info(TAG, "offer-wall coins checked: none on the desktop"); }

    public void showLeaderboard(String score) {
        Log.info(TAG, "leaderboard with score " + score);
        HostPanels.table("Leaderboard", new String[] {"Score", "When"}, leaderboard.submit(score));
    }

    public void share(String channel) {
        Path screenshot = SharedStorage.screenshotPath(dataFolder);
        Log.info(TAG, "share by " + channel + ", screenshot " + screenshot);
        HostPanels.message("Share by " + channel,
                "A phone would open " + channel + " now, with the game's screenshot attached.\n"
                        + "Screenshot: " + screenshot + (Files.exists(screenshot) ? "" : " (not saved yet)"));
    }

    public void updateWords() { Log.info(TAG, "word update asked for: the game fetches its words itself"); }

    public void openMarket() {
        Log.info(TAG, "market page");
        HostPanels.message("Market", "A phone would open the game's page in the app market:\n" + MARKET_LINK);
    }

    private void appendAnalytics(String line) {
        try {
            Files.createDirectories(dataFolder);
            Files.writeString(dataFolder.resolve("analytics.log"), Instant.now() + "\t" + line + "\n",
                    StandardCharsets.UTF_8, StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException failure) {
            Log.error(TAG, "analytics.log could not be written (" + failure.getMessage() + ")");
        }
    }
}
