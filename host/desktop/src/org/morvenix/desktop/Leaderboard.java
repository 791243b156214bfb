package org.morvenix.desktop;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.time.LocalDate;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;

/** The desktop leaderboard: every submitted score in a local file ("score<TAB>date" lines), best first. */
final class Leaderboard {
    private static final String TAG = "HOST";
    private static final int SHOWN = 10;

    private record Entry(long score, String date) {}

    private final Path file;

    Leaderboard(Path file) { this.file = file; }

    /** Adds the score (decimal text; anything else is only shown) and gives the best rows for a table. */
    Object[][] submit(String score) {
        List<Entry> entries = read();
        Entry entry = parse(score + "\t" + LocalDate.now());
        if (entry != null) {
            entries.add(entry);
            append(score + "\t" + entry.date());
        } else {
            Log.error(TAG, "leaderboard got a score that is not a number; not recorded");
        }
        entries.sort(Comparator.comparingLong(Entry::score).reversed());
        return entries.stream().limit(SHOWN).map(e -> new Object[] {e.score(), e.date()}).toArray(Object[][]::new);
    }

    private List<Entry> read() {
        List<Entry> entries = new ArrayList<>();
        try {
            for (String line : Files.readAllLines(file, StandardCharsets.UTF_8)) {
                Entry entry = parse(line);
                if (entry != null) entries.add(entry);
            }
        } catch (NoSuchFileException missing) {
            // no score yet
        } catch (IOException failure) {
            Log.error(TAG, "leaderboard could not be read (" + failure.getMessage() + ")");
        }
        return entries;
    }

    private static Entry parse(String line) {
        String[] fields = line.split("\t", 2);
        try {
            return fields.length == 2 ? new Entry(Long.parseLong(fields[0].strip()), fields[1].strip()) : null;
        } catch (NumberFormatException malformed) {
            return null;
        }
    }

    private void append(String line) {
        try {
            Files.createDirectories(file.getParent());
            Files.writeString(file, line + "\n", StandardCharsets.UTF_8, StandardOpenOption.CREATE,
                    StandardOpenOption.APPEND);
        } catch (IOException failure) {
            Log.error(TAG, "leaderboard could not be written (" + failure.getMessage() + ")");
        }
    }
}
