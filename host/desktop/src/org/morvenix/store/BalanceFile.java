package org.morvenix.store;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.GeneralSecurityException;
import java.security.MessageDigest;
import java.util.HexFormat;
import java.util.OptionalInt;
import javax.crypto.Mac;
import javax.crypto.spec.SecretKeySpec;
import org.morvenix.desktop.Log;

/**
 * The player's coin balance on disk, guarded against hand edits by a keyed check (HMAC-SHA256 with the
 * store's secret) over the content:
 *
 * <pre>
 * currency_money=1200
 * check=9f2c...   (64 hex digits)
 * </pre>
 *
 * Written whole to a temporary file, flushed and renamed over the old one. A file whose check fails is
 * not trusted: it is logged and kept aside as "store.balances.refused" (".refused.2", ".refused.3" and
 * so on when earlier ones are there), so nothing is lost unseen.
 */
final class BalanceFile {
    static final String FILE_NAME = "store.balances";
    private static final String TAG = "STORE";
    private static final String CHECK_PREFIX = "check=";
    private static final String BALANCE_PREFIX = StoreAssets.CURRENCY_ID + "=";

    private final Path path;
    private final SecretKeySpec key;

    BalanceFile(Path folder, byte[] secret) {
        this.path = folder.resolve(FILE_NAME);
        this.key = new SecretKeySpec(secret, "HmacSHA256");
    }

    /** The stored balance; empty when there is none or it cannot be trusted. */
    OptionalInt load() {
        String text;
        try {
            text = Files.readString(path, StandardCharsets.UTF_8);
        } catch (NoSuchFileException missing) {
            return OptionalInt.empty();
        } catch (IOException failure) {
            Log.error(TAG, FILE_NAME + " could not be read (" + failure.getMessage() + "); starting from 0 coins");
            return OptionalInt.empty();
        }
        OptionalInt balance = parseChecked(text);
        if (balance.isEmpty()) refuse();
        return balance;
    }

    /** False (old file untouched) when writing fails. */
    boolean save(int balance) {
        String content = BALANCE_PREFIX + balance + "\n";
        String text = content + CHECK_PREFIX + check(content) + "\n";
        Path temporary = path.resolveSibling(FILE_NAME + ".tmp");
        try {
            Files.createDirectories(path.getParent());
            try (FileChannel channel = FileChannel.open(temporary, StandardOpenOption.CREATE,
                    StandardOpenOption.TRUNCATE_EXISTING, StandardOpenOption.WRITE)) {
                channel.write(ByteBuffer.wrap(text.getBytes(StandardCharsets.UTF_8)));
                channel.force(true);
            }
            Files.move(temporary, path, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            return true;
        } catch (IOException failure) {
            Log.error(TAG, FILE_NAME + " could not be written (" + failure.getMessage() + ")");
            try {
                Files.deleteIfExists(temporary);
            } catch (IOException ignored) {
                // the temporary file is overwritten by the next save
            }
            return false;
        }
    }

    private OptionalInt parseChecked(String text) {
        int checkAt = text.lastIndexOf(CHECK_PREFIX);
        if (!text.startsWith(BALANCE_PREFIX) || checkAt < 0) return OptionalInt.empty();
        String content = text.substring(0, checkAt);
        String stored = text.substring(checkAt + CHECK_PREFIX.length()).strip();
        byte[] expected = check(content).getBytes(StandardCharsets.US_ASCII);
        if (!MessageDigest.isEqual(expected, stored.getBytes(StandardCharsets.US_ASCII))) return OptionalInt.empty();
        try {
            int balance = Integer.parseInt(content.substring(BALANCE_PREFIX.length()).strip());
            return balance < 0 ? OptionalInt.empty() : OptionalInt.of(balance);
        } catch (NumberFormatException malformed) {
            return OptionalInt.empty();
        }
    }

    /** Moves the file aside under the first free name: an earlier refused file is never overwritten. */
    private void refuse() {
        String reason = FILE_NAME + " failed its check (edited, damaged or written with another secret);"
                + " not trusted, starting from 0 coins; ";
        for (int copy = 1; ; copy++) {
            Path aside = path.resolveSibling(FILE_NAME + ".refused" + (copy == 1 ? "" : "." + copy));
            try {
                Files.move(path, aside);
                Log.error(TAG, reason + "the file is kept as " + aside.getFileName());
                return;
            } catch (FileAlreadyExistsException taken) {
                // an earlier refused file holds this name: try the next
            } catch (IOException failure) {
                Log.error(TAG, reason + "it could not be moved aside (" + failure.getMessage() + ")");
                return;
            }
        }
    }

    private String check(String content) {
        try {
            Mac mac = Mac.getInstance("HmacSHA256");
            mac.init(key);
            return HexFormat.of().formatHex(mac.doFinal(content.getBytes(StandardCharsets.UTF_8)));
        } catch (GeneralSecurityException missing) {
            throw new IllegalStateException("HmacSHA256 is part of every Java runtime", missing);
        }
    }
}
