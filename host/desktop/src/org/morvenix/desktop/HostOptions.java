package org.morvenix.desktop;

/** The host's command line: the frame size, 480x800 unless "--size WIDTHxHEIGHT" says otherwise. */
record HostOptions(int width, int height) {
    static final String USAGE = "usage: lexiview-desktop [--size WIDTHxHEIGHT]   (default 480x800)";
    private static final int LARGEST = 4096;

    static HostOptions parse(String[] arguments) {
        HostOptions options = new HostOptions(480, 800);
        for (int i = 0; i < arguments.length; i++) {
            if (!arguments[i].equals("--size") || i + 1 == arguments.length) {
                throw new IllegalArgumentException("unknown option: " + arguments[i]);
            }
            options = size(arguments[++i]);
        }
        return options;
    }

    private static HostOptions size(String text) {
        String[] parts = text.split("x", -1);
        try {
            int width = Integer.parseInt(parts[0]);
            int height = parts.length == 2 ? Integer.parseInt(parts[1]) : -1;
            if (width > 0 && height > 0 && width <= LARGEST && height <= LARGEST) return new HostOptions(width, height);
        } catch (NumberFormatException malformed) {
            // reported below
        }
        throw new IllegalArgumentException("--size wants WIDTHxHEIGHT, each 1.." + LARGEST + ": " + text);
    }
}
