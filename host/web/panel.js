// The page's small panel over the game, for what the host shows in its own words: a title, lines of
// text (or a table), a note, and buttons, each of which closes the panel.
"use strict";
var Module = window.Module || {};
window.Module = Module;

Module.lexiviewPanel = (() => {
    const element = (tag, text, id) => {
        const made = document.createElement(tag);
        if (text !== undefined) made.textContent = text;
        if (id) made.id = id;
        return made;
    };

    function table(columns, rows) {
        const made = element("table");
        const head = made.createTHead().insertRow();
        for (const column of columns) head.append(element("th", column));
        for (const row of rows) {
            const line = made.insertRow();
            for (const cell of row) line.insertCell().textContent = cell;
        }
        return made;
    }

    // `buttons`: [{ text, id, then }]; `then` runs after the panel has closed.
    function show({ title, lines = [], columns, rows, note, buttons = [{ text: "Close", id: "panel-close" }] }) {
        const panel = document.getElementById("panel");
        panel.replaceChildren();
        if (title) panel.append(element("h2", title));
        for (const line of lines) panel.append(element("p", line));
        if (columns) panel.append(table(columns, rows));
        for (const { text, id, then } of buttons) {
            const button = element("button", text, id);
            button.addEventListener("click", () => {
                panel.hidden = true;
                panel.replaceChildren();
                if (then) then();
            });
            panel.append(button);
        }
        if (note) panel.append(element("small", note));
        panel.hidden = false;
    }

    return { show };
})();
