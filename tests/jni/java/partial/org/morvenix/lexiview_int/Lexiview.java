package org.morvenix.lexiview_int;

import org.morvenix.testing.Recorder;

/** An older, smaller host build: among others it has no Twitter sharing and no analytics session end. */
public final class Lexiview {
    private Lexiview() {}

    public static void flurryLogEventWithParameters(String event, String parameters) {
        Recorder.record("flurryLogEventWithParameters", event, parameters);
    }

    public static void openEmail() { Recorder.record("openEmail"); }
}
