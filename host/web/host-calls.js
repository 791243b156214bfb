// The host activity's methods in the page, done honestly in a browser: analytics go to the console and
// a local log, the leaderboard is a local table, adverts and the offer wall are small panels saying
// what a phone would show, sharing uses the browser's share sheet where there is one (else the
// screenshot is downloaded beside mail and SMS links), and the market page opens the store link.
"use strict";
var Module = window.Module || {};
window.Module = Module;

Module.lexiviewHostCalls = (() => {
    const marketLink = "https://play.google.com/store/apps/details?id=org.morvenix.lexiview_int";
    const analyticsKey = "lexiview.analytics";
    const leaderboardKey = "lexiview.leaderboard";
    const mostAnalytics = 500; // the local log keeps the latest lines only
    const mostScores = 10;
    // Where the game saves the picture it shares (the writable folder's "sdcard/" in the page).
    const screenshotPath = "/data/sdcard/screenshot.jpg";
    const shareText = "Can you guess the word? Lexiview: four pictures, one word.";

    const panel = (options) => Module.lexiviewPanel.show(options);

    function readList(key) {
        try {
            const kept = JSON.parse(localStorage.getItem(key) || "[]");
            return Array.isArray(kept) ? kept : [];
        } catch (error) {
            return [];
        }
    }

    function keepList(key, list) {
        try {
            localStorage.setItem(key, JSON.stringify(list));
        } catch (error) {
            console.warn("host: " + key + " could not be kept:", error);
        }
    }

    function logAnalytics(line) {
        console.info("analytics: " + line);
        keepList(analyticsKey, [...readList(analyticsKey), new Date().toISOString() + "\t" + line].slice(-mostAnalytics));
    }

    function screenshot() {
        try {
            return new Blob([Module.FS.readFile(screenshotPath)], { type: "image/jpeg" });
        } catch (error) {
            return null; // not saved yet
        }
    }

    function download(blob) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = "lexiview.jpg";
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    function share(channel) {
        const blob = screenshot();
        const files = blob ? [new File([blob], "lexiview.jpg", { type: "image/jpeg" })] : [];
        const shared = { title: "Lexiview", text: shareText, url: location.href, files };
        if (navigator.share && (!navigator.canShare || navigator.canShare(shared))) {
            navigator.share(shared).catch((error) => console.info("share by " + channel + " ended: " + error));
            return;
        }
        if (blob) download(blob);
        const text = encodeURIComponent(shareText + " " + location.href);
        panel({
            title: "Share by " + channel,
            lines: [blob ? "The game's picture has been downloaded; attach it to your message."
                         : "The game's picture has not been saved yet."],
            buttons: [{ text: "Mail", id: "share-mail", then: () => window.open("mailto:?subject=Lexiview&body=" + text) },
                      { text: "SMS", id: "share-sms", then: () => window.open("sms:?&body=" + text) },
                      { text: "Close", id: "panel-close" }],
        });
    }

    function showLeaderboard(score) {
        const scores = [...readList(leaderboardKey), { score: Number(score) || 0, when: new Date().toISOString() }]
            .sort((a, b) => b.score - a.score).slice(0, mostScores);
        keepList(leaderboardKey, scores);
        panel({ title: "Leaderboard", columns: ["Score", "When"],
                rows: scores.map(({ score: points, when }) => [String(points), when.slice(0, 10)]),
                note: "Kept in this browser only." });
    }

    return {
        flurryLogEventWithParameters: (event, parameters) => logAnalytics(event + "\t" + parameters),
        flurryOnEndSession: () => logAnalytics("session end\t"),
        mopubShowFullscreen: () => panel({ title: "Advert", lines: ["A phone would show a full-screen advert here."] }),
        openOfferWall: () => panel({ title: "Offer wall", lines: [
            "A phone would open the offer wall here, where coins are earned by trying other apps."] }),
        checkSponsorPayMoney: () => console.info("offer wall: no coins to collect in the browser"),
        showLeaderboard,
        openFB: () => share("Facebook"),
        openTwitter: () => share("Twitter"),
        openEmail: () => share("mail"),
        openSms: () => share("SMS"),
        updateWords: () => console.info("host: word update asked for: the game fetches its words itself"),
        openMarket: () => window.open(marketLink, "_blank", "noopener"),
    };
})();
