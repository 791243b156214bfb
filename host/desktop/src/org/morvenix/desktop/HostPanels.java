package org.morvenix.desktop;

import java.awt.Window;
import javax.swing.JOptionPane;
import javax.swing.JScrollPane;
import javax.swing.JTable;
import javax.swing.SwingUtilities;

/**
 * The small modal panels with which the desktop stands in for a phone's services. Each is shown on the
 * Swing thread and the caller returns at once, so the game's renderer thread never waits for the player.
 */
public final class HostPanels {
    private static volatile Window owner;

    private HostPanels() {}

    /** The window the panels belong to (centred over it). */
    static void setOwner(Window window) { owner = window; }

    public static void message(String title, String text) {
        SwingUtilities.invokeLater(() ->
                JOptionPane.showMessageDialog(owner, text, title, JOptionPane.INFORMATION_MESSAGE));
    }

    static void table(String title, String[] columns, Object[][] rows) {
        SwingUtilities.invokeLater(() -> {
            JTable table = new JTable(rows, columns);
            table.setEnabled(false);
            JScrollPane pane = new JScrollPane(table);
            pane.setPreferredSize(new java.awt.Dimension(320, 200));
            JOptionPane.showMessageDialog(owner, pane, title, JOptionPane.PLAIN_MESSAGE);
        });
    }

    /** Asks a yes/no question; `answer` gets true for the first option. Runs on the Swing thread. */
    static void confirm(String title, String text, String yes, String no, java.util.function.Consumer<Boolean> answer) {
        SwingUtilities.invokeLater(() -> {
            Object[] options = {yes, no};
            int chosen = JOptionPane.showOptionDialog(owner, text, title, JOptionPane.YES_NO_OPTION,
                    JOptionPane.QUESTION_MESSAGE, null, options, options[0]);
            answer.accept(chosen == 0);
        });
    }
}
