package org.morvenix.stage;

/** A host-support class whose region the tests choose. */
public final class HostSupport {
    public static volatile String region = "GB";

    private HostSupport() {}

    public static String getCurrentLanguage() { return region; }
}
