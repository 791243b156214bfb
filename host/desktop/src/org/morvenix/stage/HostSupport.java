package org.morvenix.stage;

import java.util.Locale;
import org.morvenix.desktop.HostPanels;

/** What the engine asks of every host: the device's region, and a message box. */
public final class HostSupport {
    private HostSupport() {}

    /** The region code (ISO 3166-1, e.g. "GB") from LEXIVIEW_REGION, else the system locale; "" when unknown. */
    public static String getCurrentLanguage() {
        String chosen = System.getenv("LEXIVIEW_REGION");
        String region = chosen != null && !chosen.isBlank() ? chosen.strip() : Locale.getDefault().getCountry();
        return region;
    }

    public static void showMessageBox(String text, String title) { HostPanels.message(title, text); }
}
