package org.morvenix.desktop;

import java.nio.file.Files;
import java.nio.file.Path;

/**
 * Where the game's share screenshot lands. The game names the phone's shared card,
 * "///mnt/sdcard/screenshot.jpg"; a desktop seldom has one, so the library then saves it in the data
 * folder's "sdcard/" instead (the same rule as the library's own, stage::sharedStoragePath).
 */
final class SharedStorage {
    private static final Path CARD = Path.of("/mnt/sdcard");

    private SharedStorage() {}

    static Path screenshotPath(Path dataFolder) {
        Path folder = Files.isDirectory(CARD) && Files.isWritable(CARD) ? CARD : dataFolder.resolve("sdcard");
        return folder.resolve("screenshot.jpg");
    }
}
